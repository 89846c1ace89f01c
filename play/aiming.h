#pragma once
// Aiming like a slingshot and striking the ball.
#include "engine/geometry.h"
#include "engine/input.h"

namespace tov {

class Play;

// The colour of the aim line and tip for a drag of length d.
eng::Color powerColour(float d, bool swingPower);

void onTouch(Play& play, const eng::TouchEvent& e);
// An aim held without a finger (the keys): it starts anywhere on the course, its drag is set as a
// shot vector (anchor minus touch point, drawn exactly as a drag would draw it) and it strikes as a
// release inside the screen would. Each is false when the aim did not start, ended or struck nothing.
bool beginHeldAim(Play& play, eng::Vec2 anchor);
bool moveHeldAim(Play& play, eng::Vec2 shot);
bool strikeHeldAim(Play& play);
// Ends an aim without a stroke: flags, preview, capture and the aim drawing.
void endAim(Play& play);

}  // namespace tov
