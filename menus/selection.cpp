#include "menus/selection.h"

#include <array>

#include "app/record.h"

namespace tov {

namespace {

// Cups 1 to 6, the ones with courses: their buttons on the cup selection and their grid titles.
const std::array<const char*, 6> kCupButtons = {"buttonBeginner.png", "buttonSpeed.png",   "buttonBouncy.png",
                                                "buttonCommunity.png", "buttonHexagon.png", "buttonBeach.png"};
const std::array<const char*, 6> kCupTitles = {"cupBeginner.png", "cupSpeed.png",   "cupBouncy.png",
                                               "cupCommunity.png", "cupHexagon.png", "cupBeach.png"};
constexpr const char* kComingSoonCup = "buttonComingSoon.png";

}  // namespace

int holeNumber(int cup, int n) { return 18 * (cup - 1) + n; }

bool holeOpen(const Record& state, int cup, int n, bool hasCourse) {
    if (cup < 1 || cup > 12 || n < 1 || n > 18 || !hasCourse) return false;
    const int h = holeNumber(cup, n);
    if (h > static_cast<int>(state.levelStats.size())) return false;
    return state.hole(h).locked == 0;
}

HoleLook holeLook(const Record& state, int cup, int n, bool hasCourse) {
    if (!hasCourse) return {"levelLocked.png", "levelLocked.png", false, true};
    if (!holeOpen(state, cup, n, hasCourse)) return {"levelLocked.png", "levelLocked.png", false};
    const int stars = state.hole(holeNumber(cup, n)).stars;
    const std::string base = "level" + std::to_string(stars >= 1 && stars <= 3 ? stars : 0) + "stars";
    return {base + ".png", base + "Pressed.png", true};
}

std::vector<std::string> digitNames(int value, int places) {
    std::vector<std::string> out(static_cast<size_t>(places));
    int v = value < 0 ? 0 : value;
    for (int i = places - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = std::to_string(v % 10);
        v /= 10;
    }
    return out;
}

std::vector<CupButton> cupButtonsOf(int season) {
    std::vector<CupButton> out;
    for (int k = 0; k < 4; ++k) {
        const int cup = 4 * (season - 1) + k + 1;
        if (cup >= 1 && cup <= static_cast<int>(kCupButtons.size())) out.push_back({kCupButtons[cup - 1], cup});
        else out.push_back({kComingSoonCup, std::nullopt});
    }
    return out;
}

std::optional<int> cupOfButton(const std::string& id) {
    for (size_t i = 0; i < kCupButtons.size(); ++i)
        if (id == kCupButtons[i]) return static_cast<int>(i) + 1;
    return std::nullopt;
}

int seasonTotal(const Record& state, int season) {
    switch (season) {
        case 1: return state.season1Total;
        case 2: return state.season2Total;
        case 3: return state.season3Total;
    }
    return 0;
}

NextButton seasonNextButton(int season) {
    if (season == 1) return {"nextSeason", "nextSeason.png", "nextSeasonPressed.png"};
    return {"comingSoon", "nextSeasonComing.png", "nextSeasonComingPressed.png"};
}

NextButton cupNextButton(int cup) {
    if (cup == 4) return {"nextSeason", "nextSeason.png", "nextSeasonPressed.png"};
    if (nextCupOf(cup)) return {"nextCup", "nextCup.png", "nextCupPressed.png"};
    return {"comingSoon", "nextCupComing.png", "nextCupComingPressed.png"};
}

std::optional<int> nextCupOf(int cup) {
    if (cup == 1 || cup == 2 || cup == 3 || cup == 5) return cup + 1;
    return std::nullopt;
}

std::string cupTitleImage(int cup) {
    if (cup >= 1 && cup <= static_cast<int>(kCupTitles.size())) return kCupTitles[cup - 1];
    return "cupBeginner.png";
}

}  // namespace tov
