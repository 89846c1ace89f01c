/*
 * Converts menu screens to their trace names and back through one table; an unknown name gives
 * nullopt.
 */
#include "menus/menu_screen.h"

#include <array>

namespace tov {

namespace {

// The order must match MenuScreen, because the enum value is the index here.
constexpr std::array<std::string_view, 8> kNames = {"menu",        "play",        "cupSelect",        "levelSelect",
                                                    "otherGames",  "achievement", "backToOtherGames", "backToLevelSelect"};

}  // namespace

std::string screenName(MenuScreen s) { return std::string(kNames[static_cast<size_t>(s)]); }

std::optional<MenuScreen> screenNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MenuScreen>(i);
    return std::nullopt;
}

}  // namespace tov
