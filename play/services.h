#pragma once
// The game's side of the game services, shared by the play scene and the menus: the achievements
// as they are registered with the services, sign-in from the play scene, reporting an achievement,
// and syncAchievements.
#include <array>
#include <string>

namespace eng {
class GameServices;
}

namespace tov {

struct App;
class Play;

// The identifiers of the twelve achievements registered with the game services, by achievement
// number (entry 0 is achievement 1). One list on every platform.
inline const std::array<std::string, 12> achievementIds = {
    "tovarin.cup1", "tovarin.cup2", "tovarin.cup3", "tovarin.cup4",  "tovarin.cup5",  "tovarin.cup6",
    "tovarin.cup7", "tovarin.cup8", "tovarin.cup9", "tovarin.cup10", "tovarin.cup11", "tovarin.cup12",
};

// The services with the game's twelve achievements registered (titles and descriptions for the
// services' own achievements view).
eng::GameServices& services(App& app);

// The play scene's sign-in (on platforms other than Android), at creation and on resume: success
// sets `servicesSignedIn`, failure clears it and shows the "Fail" alert.
void startServicesSignIn(Play& play);
// Reports achievement n (1..12) to the game services.
void unlockAchievement(Play& play, int n);

// Reports every earned achievement, shows the services' achievements view, and takes back every
// achievement the services report as completed (in memory: it reaches the file at the next save).
void syncAchievements(App& app);

// The alert of a failed sign-in: "Fail" / "User is not logged into Game Center" / "OK".
void showSignInFailure(App& app);

}  // namespace tov
