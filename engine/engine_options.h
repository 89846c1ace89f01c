#pragma once
// How an engine is made: headless or in a window, where its files are, what it plays.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace eng {

struct EngineOptions {
    bool headless = false;
    std::filesystem::path assetsDir;                   // images/, courses/, fonts/ below it
    std::optional<std::filesystem::path> dataDir;      // the documents folder; default: the platform's
    // The record and the game services' file kept in memory, never read or written on disk: the
    // games the course tools and the tests play by the thousand.
    bool documentsInMemory = false;
    std::optional<std::filesystem::path> scriptFile;
    std::optional<std::uint64_t> seed;                 // replaces the clock as the random seed
    std::optional<std::filesystem::path> screenshotsDir;
    std::optional<std::filesystem::path> traceFile;
    int pixelWidth = 960, pixelHeight = 640;           // window, or the headless virtual screen
    std::string windowTitle = "Tovarin";
    std::map<std::string, std::filesystem::path> fonts;  // font name -> file
    // The platform the game is told it runs on, in place of the system's own (tests reach the
    // paths of other platforms this way).
    std::optional<std::string> platform;
};

}  // namespace eng
