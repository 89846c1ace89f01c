#pragma once
// The HUD buttons (pause, undo and the three boosts), the token counter and the tutorial panels
// of the tutorial holes; what a press of each does.
#include <string>

namespace tov {

class Play;

// Builds slots 1..7 of hudButtons (and the token digits on holes that use tokens) and, on holes
// with a tutorial, the tutorial panel.
void buildHud(Play& play);
// The press handler of every HUD button, by the button's id.
void buttonsFunction(Play& play, const std::string& id);
// The four token digits show state.tokens with leading zeros.
void setTokenDigits(Play& play);

}  // namespace tov
