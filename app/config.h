#pragma once
// Screen settings and the names the whole app shares.
#include <string>

namespace tov::config {

inline constexpr float kContentWidth = 480;
inline constexpr float kContentHeight = 320;
inline constexpr int kFramesPerSecond = 60;

// The game font by platform.
inline std::string gameFontFor(const std::string& platform) {
    return platform == "Android" ? "big_noodle_titling" : "BigNoodleTitling";
}
inline constexpr const char* kFontFile = "fonts/BigNoodleTitling.otf";

// Scene names.
inline constexpr const char* kSplashScene = "quilloScreen";
inline constexpr const char* kMenuScene = "mainMenu";
inline constexpr const char* kGameScene = "game";
inline constexpr const char* kRelaunchScene = "dummyScene";

}  // namespace tov::config
