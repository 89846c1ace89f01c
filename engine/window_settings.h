#pragma once
// How the desktop window is shown, remembered between runs in a file of its own beside the record
// ("windowSettings.json"), so that the game's record keeps its format.
#include <filesystem>
#include <string>

namespace eng {

struct WindowSettings {
    static constexpr const char* kFileName = "windowSettings.json";
    bool fullscreen = false;

    // The settings in `folder`; the defaults when there is no file or it cannot be read (a file
    // that cannot be read is left as it is, and the next save replaces it).
    static WindowSettings load(const std::filesystem::path& folder);
    // Written whole or not at all: a temporary file beside it, then renamed over it.
    bool save(const std::filesystem::path& folder) const;
};

}  // namespace eng
