#pragma once
// A short notice over the end-of-hole panel when a hole earns an achievement: its badge and title,
// for a few seconds.
namespace tov {

class Play;

inline constexpr double kNoticeMs = 3000;  // how long it shows before it fades

// Shows achievement n's (1..12) notice on top of the play screen.
void showAchievementNotice(Play& play, int n);

}  // namespace tov
