#pragma once
// The ids of the menu scene's buttons, which its presses are told apart by.

namespace tov::menu_ids {

inline constexpr const char* kPlayButton = "playButton";
inline constexpr const char* kMusicButton = "musicButton";
inline constexpr const char* kSoundButton = "soundButton";
inline constexpr const char* kInfo = "info";  // the information panel
inline constexpr const char* kSocialButton = "socialButton";
inline constexpr const char* kFacebook = "facebook";  // the social links
inline constexpr const char* kTwitter = "twitter";
inline constexpr const char* kGoogle = "google";
inline constexpr const char* kHomepage = "homepage";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kAchievement = "achievement";  // the achievements screen; on it, the "online" button
inline constexpr const char* kBackButton = "backButton";
inline constexpr const char* kSeason1 = "season1";
inline constexpr const char* kSeason2 = "season2";
inline constexpr const char* kOtherGames = "otherGames";
inline constexpr const char* kNextCup = "nextCup";
inline constexpr const char* kNextSeason = "nextSeason";
inline constexpr const char* kComingSoon = "comingSoon";  // a next button that leads nowhere yet

}  // namespace tov::menu_ids
