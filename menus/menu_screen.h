#pragma once
// The screens of the menu scene.
#include <optional>
#include <string>
#include <string_view>

namespace tov {

enum class MenuScreen {
    Title,          // "menu"
    Seasons,        // "play"
    Cups,           // "cupSelect"
    Holes,          // "levelSelect"
    OtherGames,     // "otherGames"
    Achievements,   // "achievement"
    // While the achievements screen shows, where its back button leads:
    BackToOtherGames,  // "backToOtherGames"
    BackToHoles,       // "backToLevelSelect"
};

// The screen's name in the trace.
std::string screenName(MenuScreen s);
std::optional<MenuScreen> screenNamed(std::string_view name);

}  // namespace tov
