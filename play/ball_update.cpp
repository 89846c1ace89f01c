#include "play/ball_update.h"

#include <cmath>

#include "play/play.h"

namespace tov {

using namespace play;

float speedOf(float vx, float vy) { return std::abs(vx) + std::abs(vy); }

void onFrame(Play& play) {
    HoleState& s = play.s;
    // The sensor rides on the ball.
    const eng::Vec2 at = s.ball.body->position();
    s.ballSensor.body->setPosition(at.x, at.y);

    s.inSand = s.sandCounter >= 1;

    const eng::Vec2 v = s.ball.body->linearVelocity();
    const float speed = speedOf(v.x, v.y);
    s.ballSensor.canCollide = speed <= kCaptureSpeed;

    // Stop test: a stroke ends in the first frame it rolls at rest speed.
    if (speed <= kRestSpeed && s.shotInProgress && !s.ballReady && !s.drainTransit) {
        s.ball.body->setLinearVelocity(0, 0);
        s.shotInProgress = false;
        if (!s.ballDrowning) s.ballReady = true;
        play.engine.trace("ballAtRest", {{"x", at.x}, {"y", at.y}});
    }

    if (s.shotInProgress && s.ballReady) s.ballReady = false;
}

}  // namespace tov
