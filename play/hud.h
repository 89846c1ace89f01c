#pragma once
// The HUD as the rest of hole play sees it: the buttons' armed and locked forms, enabling and
// disabling them, and the score line's digits.
#include <string>

namespace tov {

class Play;

// hudButtons slots.
enum class HudSlot { Pause = 1, Undo = 2, MegaPower = 3, SniperPower = 4, SwingPower = 5, Tokens = 6, ToGame = 7 };

// Replaces a HUD button by its armed form (with its press action) or its locked form.
void armButton(Play& play, HudSlot slot);
void lockButton(Play& play, HudSlot slot);
void enableHudButtons(Play& play);
void disableHudButtons(Play& play);

// The score line along the bottom of the screen, and its stroke digit.
void buildScoreLine(Play& play);
void setStrokeDigit(Play& play, int strokes);
// The score line's best: the dash while the hole has no score yet (8).
void setBestDigit(Play& play, int highScore);

}  // namespace tov
