/*
 * Stores the fullscreen flag as a small JSON object and reads it back; whatever load cannot use
 * leaves the default standing.
 */
#include "engine/window_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

WindowSettings WindowSettings::load(const std::filesystem::path& folder) {
    WindowSettings w;
    std::ifstream in(folder / kFileName);
    if (!in) return w;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // defaults are returned.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_object()) {
        const auto f = j.find("fullscreen");
        if (f != j.end() && f->is_boolean()) w.fullscreen = f->get<bool>();
    }
    return w;
}

bool WindowSettings::save(const std::filesystem::path& folder) const {
    const auto file = folder / kFileName;
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"fullscreen", fullscreen}}.dump(2) << '\n';
        // Flushing brings a late write error, such as a full disk, into the stream's state before
        // the check.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace eng
