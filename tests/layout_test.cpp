// The folders depend on each other in one direction only, and only engine/ sees SDL or Box2D:
// every include of every source is checked against the layering. Inside engine/, SDL stays behind
// the window backend and the few files that speak to it.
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

// Whether an engine file includes SDL, itself or through the engine headers it includes.
class SdlReach {
public:
    bool of(const std::string& file) {
        if (auto known = seen_.find(file); known != seen_.end()) return known->second;
        seen_[file] = false;  // an include cycle adds nothing
        const std::regex sdl(R"(^\s*#\s*include\s+[<"]SDL)");
        const std::regex engineHeader(R"re(^\s*#\s*include\s+"engine/([a-z_]+\.h)")re");
        bool reaches = false;
        std::ifstream in(kRoot / "engine" / file);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, sdl) || (std::regex_search(line, m, engineHeader) && of(m[1]))) reaches = true;
        }
        return seen_[file] = reaches;
    }

private:
    std::map<std::string, bool> seen_;
};

TEST(Layout, TheEngineAndItsHeadlessBackendSeeNoSdl) {
    SdlReach reach;
    for (const auto& entry : fs::directory_iterator(kRoot / "engine")) {
        const std::string name = entry.path().filename().string();
        // Only the SDL renderer's own header hands SDL to the files that include it.
        if (entry.path().extension() == ".h" && name != "sdl_renderer.h")
            EXPECT_FALSE(reach.of(name)) << "engine/" << name << " lets SDL through to its includers";
    }
    for (const char* file : {"engine.cpp", "backend.cpp", "headless_backend.cpp"})
        EXPECT_FALSE(reach.of(file)) << "engine/" << file << " sees SDL";
    EXPECT_TRUE(reach.of("window_backend.cpp"));  // the check itself sees an include when there is one
}

}  // namespace
