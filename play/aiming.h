#pragma once
// Aiming like a slingshot and striking the ball.
#include "engine/geometry.h"
#include "engine/input.h"

namespace tov {

class Play;

// The colour of the aim line and tip for a drag of length d.
eng::Color powerColour(float d, bool swingPower);

void onTouch(Play& play, const eng::TouchEvent& e);
// Ends an aim without a stroke: flags, preview, capture and the aim drawing.
void endAim(Play& play);

}  // namespace tov
