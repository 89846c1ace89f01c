// tovarin_sound: synthesises the game's five sounds into WAV files.
//   tovarin_sound --out DIR
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "sounds.h"
#include "wav.h"

// Parses the arguments first, then makes, encodes and writes one sound at a time. Returns 0 on
// success or after help, 2 for a bad command line, and 1 when synthesis or writing throws.
int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        // An --out in last place fails this test and falls through to the unknown-argument error.
        // If it is given twice, the later directory wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "usage: tovarin_sound --out DIR\n"
                         "Synthesises bgMusic, stroke, strokeBoost, ballInHole and ballInWater as 44.1 kHz\n"
                         "16-bit WAV files in DIR; files whose bytes would not change are left alone.\n";
            return 0;
        } else {
            std::cerr << "tovarin_sound: unknown argument " << argv[i] << " (usage: tovarin_sound --out DIR)\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "tovarin_sound: --out DIR is required\n";
        return 2;
    }

    try {
        // An existing directory is accepted, and missing parents are made too. This must come
        // before the loop, since writeIfChanged creates files but not directories.
        std::filesystem::create_directories(out);
        const std::vector<std::function<snd::Sound()>> makers{snd::makeStroke, snd::makeStrokeBoost,
                                                               snd::makeBallInHole, snd::makeBallInWater,
                                                               snd::makeBgMusic};
        int written = 0;
        for (const auto& make : makers) {
            const snd::Sound s = make();
            // A throw here skips the remaining makers and the summary, but files already finished
            // stay in place.
            if (snd::writeIfChanged(out / s.file, snd::encodeWav(s)) == snd::WriteResult::Written) ++written;
        }
        std::cout << "tovarin_sound: " << makers.size() << " sounds in " << out.string() << " (" << written
                  << " written, " << makers.size() - written << " unchanged)\n";
    } catch (const std::exception& e) {
        std::cerr << "tovarin_sound: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
