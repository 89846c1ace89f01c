#pragma once
// The pause menu of the play scene.
namespace tov {

class Play;

// The pause button's press: opens the menu (when `pauseReady` lets it).
void openPauseMenu(Play& play);

}  // namespace tov
