// The folders depend on each other in one direction only, and only engine/ sees SDL or Box2D:
// every include of every source is checked against the layering.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = TOVARIN_SOURCE_DIR;

// Each folder of the game and what it may include, bottom to top; start-up (game/) is the one
// place that knows every scene.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"engine", {"engine"}},
    {"assets", {"assets"}},
    {"courses", {"courses", "assets"}},
    {"app", {"app", "engine", "courses", "assets"}},
    {"play", {"play", "app", "engine", "courses", "assets"}},
    {"menus", {"menus", "play", "app", "engine", "courses", "assets"}},
    {"game", {"game", "menus", "play", "app", "engine", "courses", "assets"}},
};

TEST(Layout, FoldersIncludeOnlyTheFoldersBelowThem) {
    const std::regex ours(R"(^\s*#\s*include\s+"([a-z_]+)/)");
    const std::regex platform(R"(^\s*#\s*include\s+[<"](SDL|box2d/))");
    int files = 0;
    for (const auto& [folder, allowed] : kMayInclude) {
        for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            int n = 0;
            for (std::string line; std::getline(in, line);) {
                ++n;
                const std::string where = folder + "/" + entry.path().filename().string() + ":" + std::to_string(n);
                std::smatch m;
                if (std::regex_search(line, m, ours)) EXPECT_TRUE(allowed.count(m[1])) << where << " includes " << m[1] << "/";
                if (folder != "engine") EXPECT_FALSE(std::regex_search(line, platform)) << where << " includes SDL or Box2D";
            }
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
