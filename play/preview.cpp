#include "play/preview.h"

#include <optional>

#include "play/ball_update.h"
#include "play/play.h"

namespace tov {

using namespace play;

void updatePreviewBalls(Play& play) {
    HoleState& s = play.s;
    for (size_t i = 0; i < s.helpBalls.size(); ++i) {
        if (!s.helpBalls[i] || !s.helpBallSensors[i]) continue;
        Ball& ball = *s.helpBalls[i];
        BallSensor& sensor = *s.helpBallSensors[i];
        const eng::Vec2 at = ball.body->position();
        sensor.body->setPosition(at.x, at.y);
        const eng::Vec2 v = ball.body->linearVelocity();
        sensor.canCollide = speedOf(v.x, v.y) <= kCaptureSpeed;
        const float k = kHelpStripPush, d = kHelpStripPushDiagonal;
        std::optional<eng::Vec2> next;
        if (sensor.sprintEast) next = eng::Vec2{v.x + k, 0};
        else if (sensor.sprintWest) next = eng::Vec2{v.x - k, 0};
        else if (sensor.sprintSouth) next = eng::Vec2{0, v.y + k};
        else if (sensor.sprintNorth) next = eng::Vec2{0, v.y - k};
        else if (sensor.sprintNorthEast) next = eng::Vec2{v.x + d, v.y - d};
        else if (sensor.sprintNorthWest) next = eng::Vec2{v.x - d, v.y - d};
        else if (sensor.sprintSouthEast) next = eng::Vec2{v.x + d, v.y + d};
        else if (sensor.sprintSouthWest) next = eng::Vec2{v.x - d, v.y + d};
        if (next) ball.body->setLinearVelocity(next->x, next->y);
    }
}

void pushPreviewBallsDownhill(Play& play) {
    HoleState& s = play.s;
    for (size_t i = 0; i < s.helpBalls.size(); ++i)
        if (s.helpBalls[i] && s.helpBallSensors[i]) applyHillPush(*s.helpBalls[i]->body, *s.helpBallSensors[i]);
}

void removeHelpBall(Play& play, int slot) {
    HoleState& s = play.s;
    if (slot < 1 || slot > static_cast<int>(s.helpBalls.size())) return;
    const size_t i = static_cast<size_t>(slot - 1);
    if (auto& sensor = s.helpBallSensors[i]) {
        sensor->body->clearContactListener();
        if (sensor->touchJoint) sensor->touchJoint->remove();
        sensor->body->remove();
        sensor->image->removeSelf();
    }
    if (auto& ball = s.helpBalls[i]) {
        ball->body->remove();
        ball->image->removeSelf();
    }
    s.helpBallSensors[i].reset();
    s.helpBalls[i].reset();
}

void removeAllHelpBalls(Play& play) {
    for (int slot = 1; slot <= static_cast<int>(play.s.helpBalls.size()); ++slot) removeHelpBall(play, slot);
}

}  // namespace tov
