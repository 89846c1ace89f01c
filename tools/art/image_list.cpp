/*
 * Turns the text of an image list into checked records, then into a list of concrete image names.
 * readImageList loads the file and passes its text to parseImageList, which throws ArtError at the
 * first fault. expand then swaps each name holding the placeholder for the course names that
 * matchesPattern accepts. Duplicates are checked twice, on the names as written and again on the
 * expanded ones.
 */
#include "tools/art/image_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/art/canvas.h"

namespace tov::art {
namespace {

constexpr std::string_view kHoleNumber = "<N>";

// At most one placeholder may appear, because matchesPattern splits a name at the first. Its
// characters are skipped by position, 5 to 7 in "level<N>", so an angle bracket anywhere else is
// rejected.
bool validName(const std::string& name) {
    if (name.empty()) return false;
    const size_t at = name.find(kHoleNumber);
    if (at != std::string::npos && name.find(kHoleNumber, at + 1) != std::string::npos) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (at != std::string::npos && i >= at && i < at + kHoleNumber.size()) continue;
        // std::isalnum is undefined for negative values other than EOF, which a plain char above
        // 127 may be.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

// std::from_chars stops at the first character that is not part of the number, so the end must be
// compared too: "12px" stops at 'p' and is refused. A number too large for int comes back as an
// error code.
int number(const std::string& word, const std::string& where, int line) {
    int v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v <= 0 || v > 8192)
        throw ArtError(where + ":" + std::to_string(line) + ": '" + word + "' is not a size in pixels");
    return v;
}

}  // namespace

std::vector<ListedImage> parseImageList(std::string_view text, const std::string& where) {
    std::vector<ListedImage> out;
    std::set<std::string> seen;
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // A line holding only a comment ends up without words and is skipped, yet still counts
        // towards the line numbers in messages.
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string at = where + ":" + std::to_string(line) + ": ";
        if (w.size() != 3 && w.size() != 7)
            throw ArtError(at + "expected 'name width height' or 'name width height w@2x h@2x w@4x h@4x'");
        if (!validName(w[0])) throw ArtError(at + "'" + w[0] + "' is not an image name");
        if (!seen.insert(w[0]).second) throw ArtError(at + "'" + w[0] + "' is listed twice");
        ListedImage img{w[0], {}, {}, line};
        const int scale[3] = {1, 2, 4};
        for (int r = 0; r < 3; ++r) {
            // With seven words, r = 1 reads w[3] and w[4], and r = 2 reads w[5] and w[6]. With
            // three, the 1x size is multiplied, so 30 by 40 becomes 120 by 160 at @4x; the limit
            // in number() applies before that scaling.
            if (w.size() == 7 && r > 0) {
                img.width[r] = number(w[1 + 2 * r], where, line);
                img.height[r] = number(w[2 + 2 * r], where, line);
            } else {
                img.width[r] = number(w[1], where, line) * scale[r];
                img.height[r] = number(w[2], where, line) * scale[r];
            }
        }
        out.push_back(std::move(img));
    }
    if (out.empty()) throw ArtError(where + ": lists no images");
    return out;
}

std::vector<ListedImage> readImageList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArtError("cannot read the image list " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return parseImageList(text.str(), file.filename().string());
}

bool matchesPattern(const std::string& pattern, const std::string& name) {
    const size_t at = pattern.find(kHoleNumber);
    if (at == std::string::npos) return pattern == name;
    const std::string prefix = pattern.substr(0, at), suffix = pattern.substr(at + kHoleNumber.size());
    // At least one character must remain for the number, which also keeps prefix and suffix from
    // overlapping and makes digits[0] valid. "level<N>" thus accepts "level12" but neither "level"
    // nor "level07".
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return digits[0] != '0' &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<ListedImage> expand(const std::vector<ListedImage>& list, const std::vector<std::string>& courseNames) {
    std::vector<ListedImage> out;
    std::set<std::string> names;
    // Plain names are gathered first, so a clash is found even if the plain name comes after the
    // pattern in the list.
    for (const ListedImage& img : list)
        if (img.name.find(kHoleNumber) == std::string::npos) names.insert(img.name);
    for (const ListedImage& img : list) {
        if (img.name.find(kHoleNumber) == std::string::npos) {
            out.push_back(img);
            continue;
        }
        // A pattern that matches no course adds nothing to the result; several matches keep the
        // order of courseNames.
        for (const std::string& course : courseNames) {
            if (!matchesPattern(img.name, course)) continue;
            // The insertion also fails if two patterns produce the same name or courseNames
            // repeats one.
            if (!names.insert(course).second)
                throw ArtError("the image list names '" + course + "' itself and through '" + img.name + "'");
            ListedImage one = img;
            one.name = course;
            out.push_back(std::move(one));
        }
    }
    return out;
}

}  // namespace tov::art
