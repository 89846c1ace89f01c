#pragma once
// The command line of the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tov {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> dataDir, script, screenshots, trace;
    std::optional<std::uint64_t> seed;
    std::optional<int> hole;
    int width = 960, height = 640;
};

// Throws std::invalid_argument with a message for the player on a bad command line.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace tov
