#include "play/pause_menu.h"

#include "play/play.h"

namespace tov {

// The pause menu is not in yet: the pause button does nothing.
void openPauseMenu(Play&) {}

}  // namespace tov
