/*
 * Reads the command line in one pass from left to right, each recognised flag filling its part of
 * Options. Flags that take a value pull in the argument after them, and numbers share one range
 * check. A missing value, a number out of range or an unknown flag throws, so the caller gets
 * complete options or none; paths are taken as written, without looking at the disk.
 */
#include "game/options.h"

#include <stdexcept>

namespace tov {

std::string usage() {
    return "Usage: tovarin [options]\n"
           "  --headless          run without a window or audio, one 1/60 s frame after another at full speed\n"
           "  --data-dir DIR      the documents folder (holds saveSettings.json)\n"
           "  --script FILE       play an input script (wait, down, move, up, drag, tap, key back|left|right|\n"
           "                      up|down|space|enter|p, alert, screenshot, suspend, resume, kill); the app\n"
           "                      gets its exit event at the end of the script\n"
           "  --seed N            seed the random numbers with N instead of the clock\n"
           "  --hole N            start on the play scene of hole N instead of the splash\n"
           "  --screenshots DIR   where the script's screenshots go\n"
           "  --trace FILE        write one JSON line per game event\n"
           "  --size WxH          window size (or the headless screen) in pixels, default 960x640\n"
           "  --help              this text\n"
           "Keys: arrows aim (Shift: bigger steps), Space or Enter strikes, P pauses, Escape asks to quit,\n"
           "F11 or Alt+Enter switches fullscreen.\n"
           "Environment: TOVARIN_SERVICES=fail makes every game-services sign-in fail.\n";
}

namespace {

long long wholeNumber(const std::string& option, const std::string& text, long long lo, long long hi) {
    size_t used = 0;
    long long v = 0;
    try {
        // stoll stops at the first character that does not fit: "12ab" gives 12 with used at 2,
        // and the length check below refuses it because the text has 4.
        v = std::stoll(text, &used);
    } catch (const std::exception&) {
        // No digits, or a number too large for long long, lands here; a used count of 0 cannot
        // match the length of a non-empty text. Empty text has length 0 too, hence its own test.
        used = 0;
    }
    if (used != text.size() || text.empty() || v < lo || v > hi)
        throw std::invalid_argument(option + " needs a whole number from " + std::to_string(lo) + " to " +
                                    std::to_string(hi) + ", not '" + text + "'");
    return v;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    // A flag given twice keeps its last value, since the later one overwrites the earlier.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            // Moving i here keeps the loop from reading the value as an option. The value may
            // itself start with dashes: "--script --seed" takes "--seed" as the script's name.
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--script") o.script = value();
        else if (a == "--screenshots") o.screenshots = value();
        else if (a == "--trace") o.trace = value();
        else if (a == "--seed") o.seed = static_cast<std::uint64_t>(wholeNumber(a, value(), 0, 1LL << 62));
        else if (a == "--hole") o.hole = static_cast<int>(wholeNumber(a, value(), 1, 216));
        else if (a == "--size") {
            const std::string& v = value();
            // Splits at the first x: "960x640" gives 960 and 640, while "960x640x2" leaves "640x2"
            // for the height, which wholeNumber refuses.
            const auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size takes WIDTHxHEIGHT, not '" + v + "'");
            o.width = static_cast<int>(wholeNumber(a, v.substr(0, x), 48, 16384));
            o.height = static_cast<int>(wholeNumber(a, v.substr(x + 1), 32, 16384));
        } else {
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    return o;
}

}  // namespace tov
