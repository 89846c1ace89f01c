#pragma once
// Widths of texts in the game's fonts, the same on every screen (alerts and labels lay out by them).
#include <filesystem>
#include <map>
#include <string>

namespace eng {

class TextMetrics {
public:
    explicit TextMetrics(std::map<std::string, std::filesystem::path> fonts) : files_(std::move(fonts)) {}
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // The width of a text in a named font at a size, in content units (0 if the font is unknown).
    float width(const std::string& font, float size, const std::string& text);

private:
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::string, void*> open_;  // fonts opened for measuring, by name
};

}  // namespace eng
