/*
 * Turns the record and the hole rules into what the selection screens show: button images, digits,
 * totals and the next button. The functions keep no state and change nothing, so a screen can call
 * them again on each build. holeLook relies on holeOpen, which also decides whether a press starts
 * the hole, so look and behaviour agree.
 */
#include "menus/selection.h"
#include "menus/button_ids.h"

#include "app/record.h"
#include "courses/hole_rules.h"

namespace tov {

namespace {

constexpr const char* kComingSoonCup = "buttonComingSoon.png";

}  // namespace

// Cup 2, hole 1 gives 18 * 1 + 1 = 19.
int holeNumber(int cup, int n) { return 18 * (cup - 1) + n; }

bool holeOpen(const Record& state, int cup, int n, bool hasCourse) {
    // The range checks come before the record lookup, so a bad cup or hole reads as locked.
    if (cup < 1 || cup > 12 || n < 1 || n > 18 || !hasCourse) return false;
    const int h = holeNumber(cup, n);
    if (h > static_cast<int>(state.levelStats.size())) return false;
    return state.hole(h).locked == 0;
}

HoleLook holeLook(const Record& state, int cup, int n, bool hasCourse) {
    if (!hasCourse) return {"levelLocked.png", "levelLocked.png", false, true};
    if (!holeOpen(state, cup, n, hasCourse)) return {"levelLocked.png", "levelLocked.png", false};
    const int stars = state.hole(holeNumber(cup, n)).stars;
    // A star count outside 1 to 3 falls back to the "level0stars" images.
    const std::string base = "level" + std::to_string(stars >= 1 && stars <= 3 ? stars : 0) + "stars";
    return {base + ".png", base + "Pressed.png", true};
}

std::vector<std::string> digitNames(int value, int places) {
    std::vector<std::string> out(static_cast<size_t>(places));
    int v = value < 0 ? 0 : value;
    // Fills from the last place: 42 in three places writes "2", then "4", then "0". Negative
    // values show as zeros.
    for (int i = places - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = std::to_string(v % 10);
        v /= 10;
    }
    return out;
}

std::vector<CupButton> cupButtonsOf(const HoleRules& rules, int season) {
    std::vector<CupButton> out;
    for (int k = 0; k < 4; ++k) {
        // Four cups per season: season 2 covers cups 5 to 8. A cup without rules keeps its
        // position as a coming-soon button.
        const int cup = 4 * (season - 1) + k + 1;
        if (const CupRules* c = rules.cup(cup)) out.push_back({c->button, cup});
        else out.push_back({kComingSoonCup, std::nullopt});
    }
    return out;
}

std::optional<int> cupOfButton(const HoleRules& rules, const std::string& id) {
    if (const CupRules* c = rules.cupOfButton(id)) return c->cup;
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
    if (season == 1) return {menu_ids::kNextSeason, "nextSeason.png", "nextSeasonPressed.png"};
    return {menu_ids::kComingSoon, "nextSeasonComing.png", "nextSeasonComingPressed.png"};
}

NextButton cupNextButton(const HoleRules& rules, int cup) {
    const CupRules* c = rules.cup(cup);
    // Tested before nextCupOf, so a cup marked as ending its season offers the next season.
    if (c && c->next == NextOfCup::Season) return {menu_ids::kNextSeason, "nextSeason.png", "nextSeasonPressed.png"};
    if (rules.nextCupOf(cup)) return {menu_ids::kNextCup, "nextCup.png", "nextCupPressed.png"};
    return {menu_ids::kComingSoon, "nextCupComing.png", "nextCupComingPressed.png"};
}

std::string cupTitleImage(const HoleRules& rules, int cup) {
    const CupRules* c = rules.cup(cup);
    // An unknown cup borrows the first cup's title, so the rules must hold at least one cup.
    return (c ? c : &rules.cups().front())->title;
}

}  // namespace tov
