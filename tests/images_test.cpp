// The art the build drew (build/assets/images) against the image list (assets/image_list.txt): every
// listed image at 1x, @2x and @4x in its exact pixel size, a picture for every course, nothing drawn
// that is not listed, and every image the game's code names is on the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "courses/hole_rules.h"
#include "engine/display.h"
#include "tests/support/test_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TOVARIN_SOURCE_DIR;
const fs::path kImages = fs::path(TOVARIN_ASSETS_DIR) / "images";

struct Listed {
    std::string name;  // "level<N>" stands for one image per course source
    std::array<int, 3> width{}, height{};
    int line = 0;
};

// The list as the art tool reads it: "name w h" or "name w h w2 h2 w4 h4", '#' comments.
std::vector<Listed> readList() {
    std::ifstream in(kSource / "assets" / "image_list.txt");
    EXPECT_TRUE(in) << "cannot read assets/image_list.txt";
    std::vector<Listed> out;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        raw = raw.substr(0, raw.find('#'));
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() != 3 && w.size() != 7) {
            ADD_FAILURE() << "image_list.txt line " << line << " is not 'name width height [w2 h2 w4 h4]'";
            continue;
        }
        Listed l{w[0], {}, {}, line};
        const int scale[3] = {1, 2, 4};
        for (int r = 0; r < 3; ++r) {
            l.width[r] = w.size() == 7 && r > 0 ? std::stoi(w[1 + 2 * r]) : std::stoi(w[1]) * scale[r];
            l.height[r] = w.size() == 7 && r > 0 ? std::stoi(w[2 + 2 * r]) : std::stoi(w[2]) * scale[r];
        }
        out.push_back(l);
    }
    return out;
}

bool isPattern(const std::string& name) { return name.find("<N>") != std::string::npos; }

// "level<N>" matches "level1", "level108", ... (a hole number without leading zeros).
bool matches(const std::string& pattern, const std::string& name) {
    const size_t at = pattern.find("<N>");
    if (at == std::string::npos) return pattern == name;
    const std::string prefix = pattern.substr(0, at), suffix = pattern.substr(at + 3);
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return digits[0] != '0' && std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(c); });
}

// The course sources under courses/holes, by shape name (the file name without ".course").
std::vector<std::string> courseNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kSource / "courses" / "holes"))
        if (e.path().extension() == ".course") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every image the build must hold: the list with its "<N>" lines spelt out for the course sources.
std::vector<Listed> expectedImages(const std::vector<Listed>& list) {
    std::vector<Listed> out;
    const auto courses = courseNames();
    for (const Listed& l : list) {
        if (!isPattern(l.name)) {
            out.push_back(l);
            continue;
        }
        for (const std::string& c : courses)
            if (matches(l.name, c)) {
                Listed one = l;
                one.name = c;
                out.push_back(one);
            }
    }
    return out;
}

// Width and height from a PNG's header (the IHDR chunk comes first, its fields big-endian).
std::optional<std::pair<int, int>> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    auto be32 = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
    return std::pair{be32(16), be32(20)};
}

const char* const kSuffix[3] = {".png", "@2x.png", "@4x.png"};

TEST(Images, EveryListedImageIsDrawnAtItsThreeSizes) {
    const auto images = expectedImages(readList());
    ASSERT_FALSE(images.empty());
    int checked = 0;
    for (const Listed& img : images)
        for (int r = 0; r < 3; ++r) {
            const fs::path file = kImages / (img.name + kSuffix[r]);
            const auto size = pngSize(file);
            if (!size) {
                ADD_FAILURE() << file.filename() << " (list line " << img.line << ") is missing or not a PNG";
                continue;
            }
            EXPECT_EQ(*size, std::pair(img.width[r], img.height[r]))
                << file.filename() << " is " << size->first << " x " << size->second << ", the list says "
                << img.width[r] << " x " << img.height[r];
            ++checked;
        }
    EXPECT_EQ(checked, 3 * static_cast<int>(images.size()));
}

TEST(Images, EveryCourseHasItsPicture) {
    const auto list = readList();
    const auto courses = courseNames();
    ASSERT_FALSE(courses.empty());
    const tov::CourseFrame frame = tov::HoleRules::load(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses").courseFrame();
    for (const std::string& course : courses) {
        const bool listed = std::any_of(list.begin(), list.end(), [&](const Listed& l) { return matches(l.name, course); });
        EXPECT_TRUE(listed) << "courses/holes/" << course << ".course has no picture on the image list";
        const auto size = pngSize(kImages / (course + ".png"));
        ASSERT_TRUE(size) << course << ".png was not drawn";
        EXPECT_EQ(*size, std::pair(static_cast<int>(frame.width), static_cast<int>(frame.height))) << course << ".png";
    }
}

TEST(Images, TheImageFolderHoldsOnlyListedImages) {
    std::set<std::string> listed;
    for (const Listed& l : expectedImages(readList())) listed.insert(l.name);
    ASSERT_TRUE(fs::is_directory(kImages)) << kImages;
    for (const auto& e : fs::directory_iterator(kImages)) {
        std::string f = e.path().filename().string();
        if (e.path().extension() != ".png") continue;
        for (const char* suffix : {"@2x.png", "@4x.png", ".png"})
            if (f.size() > std::string(suffix).size() && f.ends_with(suffix)) {
                f.resize(f.size() - std::string(suffix).size());
                break;
            }
        EXPECT_TRUE(listed.count(f)) << e.path().filename() << " is in the image folder but not on the list";
    }
}

// A name written out in full in the game's code ("cup.png") must be one the art tool draws. The tail of
// a composed name ("level" + n + "stars.png") is not a name and is passed over.
TEST(Images, EveryImageTheCodeNamesIsListed) {
    const auto list = readList();
    const std::regex literal("\"([A-Za-z0-9_]+)\\.png\"");
    int found = 0;
    for (const char* folder : {"app", "play", "menus", "game"}) {
        if (!fs::is_directory(kSource / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), literal), end; m != end; ++m) {
                size_t before = static_cast<size_t>(m->position());
                while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
                if (before > 0 && s[before - 1] == '+') continue;
                const std::string name = (*m)[1];
                ++found;
                const bool listed =
                    std::any_of(list.begin(), list.end(), [&](const Listed& l) { return matches(l.name, name); });
                EXPECT_TRUE(listed) << e.path().lexically_relative(kSource) << " loads \"" << name
                                    << ".png\", which is not on assets/image_list.txt";
            }
        }
    }
    EXPECT_GT(found, 0) << "no image names found in the game's code";
}


// The images the hole and cup rules name (tutorial pictures, cup buttons and titles) are drawn.
TEST(Images, EveryImageTheRulesNameIsListed) {
    const auto list = readList();
    const auto rules = tov::HoleRules::load(kSource / "courses");
    std::vector<std::string> named;
    for (int hole = 1; hole <= 216; ++hole)
        if (const tov::Tutorial* t = rules.tutorial(hole))
            for (const auto& p : t->pictures) named.push_back(p.file);
    for (const auto& cup : rules.cups()) {
        named.push_back(cup.button);
        named.push_back(cup.title);
    }
    for (const std::string& file : named) {
        const std::string name = file.substr(0, file.rfind(".png"));
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Listed& l) { return matches(l.name, name); }))
            << "courses/hole_rules.json names " << file << ", which is not on assets/image_list.txt";
    }
}

// Every image on screen is made at the size the list gives its file (the 1x pixel size, which the
// game scales where a piece shows smaller): the title, a hole grid, a hole with its HUD, a
// tutorial panel, the pause menu and the end-of-hole panel.
void collectImages(const eng::DisplayObject& o, std::vector<const eng::Image*>& out) {
    if (auto* img = dynamic_cast<const eng::Image*>(&o)) out.push_back(img);
    if (auto* g = dynamic_cast<const eng::Group*>(&o))
        for (const auto& c : g->children()) collectImages(*c, out);
}

TEST(Images, EveryImageOnScreenHasItsListedSize) {
    const auto list = readList();
    std::map<std::string, std::pair<int, int>> checked;
    auto check = [&](eng::Engine& engine, const std::string& where) {
        std::vector<const eng::Image*> images;
        collectImages(engine.stage(), images);
        for (const eng::Image* img : images) {
            const std::string name = img->file.substr(0, img->file.rfind(".png"));
            const auto l = std::find_if(list.begin(), list.end(), [&](const Listed& x) { return matches(x.name, name); });
            if (l == list.end()) continue;  // a name off the list fails the tests above
            EXPECT_EQ(std::pair(img->width, img->height), std::pair(float(l->width[0]), float(l->height[0])))
                << img->file << " on " << where << " against image_list.txt line " << l->line;
            checked[name] = {l->width[0], l->height[0]};
        }
    };
    tov::test::MenuRun menu;
    ASSERT_TRUE(menu.settle());
    check(menu.engine(), "the title");
    for (const char* id : {"playButton", "season1"}) {
        menu.press(id);
        ASSERT_TRUE(menu.settle()) << id;
        check(menu.engine(), std::string("the screen after ") + id);
    }
    menu.press("buttonBeginner.png");
    ASSERT_TRUE(menu.settle());
    check(menu.engine(), "the hole grid");

    tov::test::TestGame tutorial(4);
    check(tutorial.engine(), "hole 4's tutorial");
    tov::test::TestGame hole(1);
    hole.frames(5);
    check(hole.engine(), "hole 1");
    hole.tap(480 - 18, 320 - 18);  // pause
    hole.frames(40);
    check(hole.engine(), "the pause menu");
    tov::test::TestGame ended(1);
    ended.frames(5);
    ended.drag(240, 160, 189, 160, 4);
    ended.frames(200);
    check(ended.engine(), "the end of hole 1");
    EXPECT_GT(checked.size(), 40u) << "too few images on screen: the frames did not come up";
}

}  // namespace
