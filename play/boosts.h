#pragma once
// The HUD buttons (pause, undo and the three boosts), the token counter and the tutorial panels
// of holes 4 to 8; what a press of each does.
#include <string>

namespace tov {

class Play;

// Which boosts a hole offers from its start.
struct BoostAvailability {
    bool mega, sniper, swing, undo;  // undo: armed once the first stroke has come to rest
    bool usesTokens;                 // holes 9 and later: every use costs a token
};
BoostAvailability boostAvailability(int hole);

// Builds slots 1..7 of hudButtons (and the token digits on holes 9 and later) and, on holes 4
// to 8, the tutorial panel.
void buildHud(Play& play);
// The press handler of every HUD button, by the button's id.
void buttonsFunction(Play& play, const std::string& id);
// The four token digits show state.tokens with leading zeros.
void setTokenDigits(Play& play);

}  // namespace tov
