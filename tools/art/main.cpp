// tovarin_art: draws the game's images at build time.
//   tovarin_art --courses <courses folder> --out <image folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "courses/course_source.h"
#include "tools/art/images.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr, "tovarin_art: %s\nusage: tovarin_art --courses <courses folder> --out <image folder>\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path courses, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: tovarin_art --courses <courses folder> --out <image folder>\n"
                        "Draws every image of the game at 1x, @2x and @4x into the image folder.\n");
            return 0;
        }
        if ((arg == "--courses" || arg == "--out") && i + 1 < argc) {
            (arg == "--courses" ? courses : out) = argv[++i];
        } else {
            return usage(("unexpected argument '" + arg + "'").c_str());
        }
    }
    if (courses.empty()) return usage("--courses is missing");
    if (out.empty()) return usage("--out is missing");

    try {
        if (!std::filesystem::is_directory(courses))
            throw tov::art::ArtError("the courses folder " + courses.string() + " does not exist");
        const auto sources = tov::loadCourseSources(courses);
        tov::art::Output output(out);
        tov::art::drawBallSheet(output);
        tov::art::drawNumberSheet(output);
        tov::art::drawBackgrounds(output);
        tov::art::drawMarkers(output);
        tov::art::drawCourses(output, sources);
        std::printf("tovarin_art: %d images written to %s\n", output.filesWritten(), out.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
