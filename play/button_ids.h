#pragma once
// The ids of the play scene's buttons (HUD, pause menu, end-of-hole panel), which its presses are told apart by.

namespace tov::play_ids {

inline constexpr const char* kPauseButton = "pauseButton";
inline constexpr const char* kUndo = "undo";
inline constexpr const char* kMegaPower = "megaPower";
inline constexpr const char* kSniperPower = "sniperPower";
inline constexpr const char* kSwingPower = "swingPower";
inline constexpr const char* kToGame = "toGame";  // closes the tutorial panel
inline constexpr const char* kRestartButton = "restartButton";  // the pause menu: this hole again
inline constexpr const char* kListButton = "listButton";
inline constexpr const char* kMainMenuBack = "mainMenuBack";
inline constexpr const char* kAchievements = "achievements";
inline constexpr const char* kMusicButton = "musicButton";
inline constexpr const char* kSoundButton = "soundButton";
inline constexpr const char* kNextRound = "nextRound";  // the end-of-hole panel: the next hole
inline constexpr const char* kRestart = "restart";  // the end-of-hole panel: this hole again
inline constexpr const char* kLevelSelect = "levelSelect";  // the end-of-hole panel: the hole grid

}  // namespace tov::play_ids
