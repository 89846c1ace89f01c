#pragma once
// The rules of the season, cup and hole selection: which buttons a screen shows and what the
// numbers on it read. The screens (screens.cpp) build from these.
#include <optional>
#include <string>
#include <vector>

#include "courses/layouts.h"

namespace tov {

struct Record;
class HoleRules;

// Hole n (1..18) of cup c is hole 18 (c - 1) + n (seasonOfCup and cupOfHole: courses/layouts.h).
int holeNumber(int cup, int n);

// A hole button's images and whether its hole can be started. A hole whose course is not there
// yet (`hasCourse` false) shows locked, as coming soon, whatever its record says.
struct HoleLook {
    std::string image, pressedImage;
    bool open = false;
    bool comingSoon = false;
};
HoleLook holeLook(const Record& state, int cup, int n, bool hasCourse);
bool holeOpen(const Record& state, int cup, int n, bool hasCourse);

// The digit-sheet sequences that show `value` in `places` digits, with leading zeros (42 in three
// places: "0", "4", "2"). A value too large keeps its last digits.
std::vector<std::string> digitNames(int value, int places);

// The cup buttons of a season's cup selection, in screen order. `cup` is empty for a coming-soon cup.
struct CupButton {
    std::string id;  // the button's image name
    std::optional<int> cup;
};
std::vector<CupButton> cupButtonsOf(const HoleRules& rules, int season);
std::optional<int> cupOfButton(const HoleRules& rules, const std::string& id);
int seasonTotal(const Record& state, int season);

// The next button in the bottom-right corner of the cup selection and the hole grid.
struct NextButton {
    std::string id, image, pressedImage;
};
NextButton seasonNextButton(int season);
NextButton cupNextButton(const HoleRules& rules, int cup);
// The hole grid's title image.
std::string cupTitleImage(const HoleRules& rules, int cup);

}  // namespace tov
