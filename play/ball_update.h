#pragma once
// The per-frame update of the ball.
namespace eng {
class Body;
}

namespace tov {

class Play;
struct HoleState;
struct BallSensor;

// |vx| + |vy|: the game's measure of speed.
float speedOf(float vx, float vy);
void onFrame(Play& play);
// The push of the first active hill of these counters, at the body's centre.
void applyHillPush(eng::Body& body, const HoleState& counters);
void applyHillPush(eng::Body& body, const BallSensor& counters);

}  // namespace tov
