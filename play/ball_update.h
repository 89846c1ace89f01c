#pragma once
// The per-frame update of the ball.
namespace tov {

class Play;

// |vx| + |vy|: the game's measure of speed.
float speedOf(float vx, float vy);
void onFrame(Play& play);

}  // namespace tov
