#pragma once
// What the system says about where the game runs: its folders and the platform's name.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The folder of the running program (assets lie beside it).
std::filesystem::path executableDir();
// The user's own folder for the game's files, where the platform has one.
std::optional<std::filesystem::path> userDataDir();
// "Android", "iOS", "Linux", "Windows", "Mac OS X", ...
std::string systemPlatformName();

}  // namespace eng
