/*
 * Launches short-lived, translucent balls along the current aim, moves them over speed strips and
 * hills, and takes them away again. A ball and its sensor are two separate bodies that share one
 * index in `helpBalls` and `helpBallSensors`. The timer fills the first free index, the per-frame
 * functions walk the pairs, and the fade, water and the full clean-up all end in `removeHelpBall`.
 * Slot numbers passed between functions count from 1, array indexes from 0.
 */
#include "play/preview.h"

#include <optional>

#include "play/ball_update.h"
#include "play/bodies.h"
#include "play/contacts.h"
#include "play/play.h"

namespace tov {

using namespace play;

namespace {

const char* previewLook(const HoleState& s) {
    // The case of both powers has to come first, since either single test below would also match
    // it.
    if (s.megaPowerActive && s.swingPowerActive) return "ballBoth";
    if (s.megaPowerActive) return "ballPower";
    if (s.swingPowerActive) return "ballSwing";
    return "ball";
}

void spawnHelpBall(Play& play) {
    HoleState& s = play.s;
    size_t i = 0;
    while (i < s.helpBalls.size() && s.helpBalls[i]) ++i;
    if (i == s.helpBalls.size()) return;  // all five slots taken
    const int number = static_cast<int>(i) + 1;
    const eng::Vec2 at = s.ball.body->position();

    Ball ball;
    ball.image = std::make_shared<eng::Sprite>(play.app.sheets.ball, spriteSequences(ballSequences()));
    ball.image->setSequence(previewLook(s));
    ball.image->x = at.x;
    ball.image->y = at.y;
    ball.image->alpha = 0.8f;
    ball.image->xScale = ball.image->yScale = kBallSpriteScale;
    ball.image->id = "helpBallImage";
    eng::BodyDef def;
    def.linearDamping = kBallDamping;
    def.angularDamping = kBallDamping;
    ball.body = play.world->addBody(ball.image, def,
                                    {circleFixture(kBallRadius, ballFilter, false, kBallDensity, kBallFriction,
                                                   kBallBounce)});

    BallSensor sensor;
    sensor.image = eng::make<eng::Circle>(kSensorRadius);
    sensor.image->fill.color = {1, 0, 1, 1};
    sensor.image->alpha = 0;
    sensor.image->x = at.x;
    sensor.image->y = at.y;
    sensor.image->id = "helpBall";
    sensor.id = "helpBall";
    sensor.number = number;
    sensor.body = play.world->addBody(sensor.image, def,
                                      {circleFixture(kSensorRadius, sensorFilter, false, kBallDensity, kBallFriction,
                                                     kBallBounce)});

    // The speed grows with the distance from the ball to the aim tip: with a strike factor of 10
    // and a tip 30 units to the left, the x velocity is -300. Without a drag of at least the dead
    // zone no velocity is set, and the ball starts at rest.
    if (s.aimActive && s.aimTip && s.dragLength && *s.dragLength >= kDeadZone)
        ball.body->setLinearVelocity(s.strikeFactor * (s.aimTip->x - at.x), s.strikeFactor * (s.aimTip->y - at.y));

    s.ballLayer->insert(ball.image);
    s.ballLayer->insert(sensor.image);
    s.helpBalls[i] = ball;
    s.helpBallSensors[i] = sensor;
    // The listener gets the sensor stored in the slot, not the local one, which ends with this
    // function.
    listenForContacts(play, *s.helpBallSensors[i]);

    // Each fades out 700 ms after its launch and is removed when the fade ends.
    eng::TweenDef fade;
    fade.to.alpha = 0;
    fade.delay = 700;
    fade.time = 100;
    play.engine.tweens().to(sensor.image, fade);
    // A slot can be emptied early, by water for example, and filled again before this fade ends.
    // Comparing the image keeps an old fade from removing the newer ball in the same slot.
    const eng::Sprite* mine = ball.image.get();
    // The callback is added after the sensor's tween has started, so only the ball's own fade,
    // ending 800 ms after launch, triggers the removal.
    fade.onComplete = [&play, number, mine] {
        auto& slot = play.s.helpBalls[number - 1];
        if (slot && slot->image.get() == mine) removeHelpBall(play, number);
    };
    play.engine.tweens().to(ball.image, fade);
    play.engine.trace("helpBallSpawned", {{"slot", number}, {"x", at.x}, {"y", at.y}});
}

}  // namespace

void startPreviewSpawner(Play& play) {
    play.s.holeTimers.start(
        kPreviewSlot, 500,
        [&play] {
            HoleState& s = play.s;
            // A tick without sniper power spawns nothing but leaves the timer running while the
            // preview lasts. The first tick that finds the preview over cancels the timer.
            if (s.sniperPowerActive && s.previewActive) spawnHelpBall(play);
            else if (!s.previewActive) s.holeTimers.cancel(kPreviewSlot);
        },
        0);
}

void updatePreviewBalls(Play& play) {
    HoleState& s = play.s;
    for (size_t i = 0; i < s.helpBalls.size(); ++i) {
        if (!s.helpBalls[i] || !s.helpBallSensors[i]) continue;
        Ball& ball = *s.helpBalls[i];
        BallSensor& sensor = *s.helpBallSensors[i];
        const eng::Vec2 at = ball.body->position();
        // No joint made here ties the sensor to its ball, so it has to be moved by hand to follow
        // it.
        sensor.body->setPosition(at.x, at.y);
        const eng::Vec2 v = ball.body->linearVelocity();
        // Capture readiness uses the speed before this frame's strip push.
        sensor.canCollide = speedOf(v.x, v.y) <= kCaptureSpeed;
        const float k = kHelpStripPush, d = kHelpStripPushDiagonal;
        std::optional<eng::Vec2> next;
        if (const auto dir = sensor.strips.first(kStripOrder)) {
            const Compass step = compassOf(*dir);
            // A diagonal strip adds to both components, while a straight one also wipes out the
            // sideways motion: with a step of (1, 0), a velocity of (30, 40) becomes (30 + k, 0).
            if (isDiagonal(*dir)) next = eng::Vec2{v.x + step.dx * d, v.y + step.dy * d};
            else if (step.dx != 0) next = eng::Vec2{v.x + step.dx * k, 0};
            else next = eng::Vec2{0, v.y + step.dy * k};
        }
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
        // The listener goes first, so that it is not called while the joint and the body are being
        // removed. The joint goes next, while the body it holds still exists.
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

void sinkHelpBallsInWater(Play& play) {
    HoleState& s = play.s;
    // The list is taken over and emptied before any removal, so each entry is handled in one call
    // only. Entries are weak references: a ball that has faded meanwhile is skipped, and a ball
    // listed twice finds its slot already empty the second time.
    auto sinking = std::move(s.helpBallsInWater);
    s.helpBallsInWater.clear();
    for (const auto& gone : sinking) {
        const auto image = gone.lock();
        if (!image) continue;
        for (size_t i = 0; i < s.helpBalls.size(); ++i)
            if (s.helpBalls[i] && s.helpBalls[i]->image == image) removeHelpBall(play, static_cast<int>(i) + 1);
    }
}

void removeAllHelpBalls(Play& play) {
    for (int slot = 1; slot <= static_cast<int>(play.s.helpBalls.size()); ++slot) removeHelpBall(play, slot);
}

}  // namespace tov
