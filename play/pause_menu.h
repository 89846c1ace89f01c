#pragma once
// The pause menu of the play scene: a column of buttons over the dimmed hole (resume, sound and
// music switches, achievements, replay, the hole grid, the title screen).
namespace tov {

class Play;

// The press of the pause button, and of the resume button that takes its place in the menu (both
// have the id "pauseButton"): opens the menu while playing, closes it while it is open. A press
// while the menu is opening or closing (`pauseReady` false) does nothing.
void openPauseMenu(Play& play);

}  // namespace tov
