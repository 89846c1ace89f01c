#pragma once
// The image list (assets/image_list.txt): every image the game loads, with its pixel size at each
// resolution. The art tool makes exactly these; the format is described at the top of the file.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tov::art {

struct ListedImage {
    std::string name;  // may hold "<N>": one image per course source (see expand)
    std::array<int, 3> width{}, height{};  // pixels at 1x, @2x, @4x
    int line = 0;
};

// Parses the list text; `where` names it in messages. Throws ArtError on a malformed line, a bad
// size or a name listed twice.
std::vector<ListedImage> parseImageList(std::string_view text, const std::string& where);
std::vector<ListedImage> readImageList(const std::filesystem::path& file);

// The list with every "<N>" name replaced by the names among `courseNames` that it matches: prefix,
// a hole number (1, 2, ... without leading zeros), suffix.
std::vector<ListedImage> expand(const std::vector<ListedImage>& list, const std::vector<std::string>& courseNames);

// Whether `name` is `pattern` with "<N>" standing for a hole number.
bool matchesPattern(const std::string& pattern, const std::string& name);

}  // namespace tov::art
