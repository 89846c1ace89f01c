#include "play/services.h"

#include "play/play.h"

namespace tov {

// Until the game services' stand-in is in, the player is never signed in.
void startServicesSignIn(Play& play) { play.s.servicesSignedIn = false; }

void unlockAchievement(Play& play, int n) { play.engine.trace("achievementReported", {{"achievement", n}}); }

}  // namespace tov
