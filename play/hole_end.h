#pragma once
// The end of a hole: scoring, the panel and its ways out; and the loss of the ball in water.
namespace tov {

class Play;

// Stars for S strokes on a hole whose star limit is T (holed): 3 up to T, 2 at T + 1, 1 after.
int starsFor(int strokes, int starLimit);
// Called once per hole: after the drop into the cup, or when the seventh stroke came to rest.
void endHole(Play& play);
// The ball sinks; 601 ms later it is back where the stroke was played from.
void drownBall(Play& play);

}  // namespace tov
