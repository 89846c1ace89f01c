#pragma once
// The play scene's side of the game services: sign-in at creation and on resume.
namespace tov {

class Play;

// Starts the sign-in (on platforms other than Android) with the listener that sets
// `servicesSignedIn` or shows the "Fail" alert.
void startServicesSignIn(Play& play);
// Reports achievement n (1..12) to the game services.
void unlockAchievement(Play& play, int n);

}  // namespace tov
