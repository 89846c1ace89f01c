// Tovarin: a top-down mini-golf game.
#include <iostream>

#include "game/tovarin.h"

// Exit codes: 2 for a bad command line or a script error, 1 for another exception, else what the
// game's run returns.
int main(int argc, char** argv) {
    tov::Options options;
    try {
        options = tov::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "tovarin: " << e.what() << "\n\n" << tov::usage();
        return 2;
    }
    // Looked at after the whole line has parsed, so "--help --bogus" still ends with code 2.
    if (options.help) {
        std::cout << tov::usage();
        return 0;
    }
    try {
        tov::Tovarin game(tov::engineOptions(options), options.hole);
        return game.run();
    } catch (const eng::ScriptError& e) {
        std::cerr << "tovarin: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tovarin: " << e.what() << "\n";
        return 1;
    }
}
