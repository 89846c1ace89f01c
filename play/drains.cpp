#include "play/drains.h"

#include <algorithm>

#include "courses/element_tables.h"
#include "play/play.h"

namespace tov {

using namespace play;

static_assert(kFirstDrainSlot == kDrainSlotFirst && kLastDrainSlot == kTimerSlots, "drains wait in slots 9 to 36");

namespace {

struct Kept {
    float kx = 0, ky = 0;
};

Kept keptSpeeds(const DrainRow& d, eng::Vec2 v) {
    Kept k;
    if (d.keepX) k.kx = keptSpeed(*d.keepX, v.x);
    if (d.keepY) k.ky = keptSpeed(*d.keepY, v.y);
    return k;
}

Point exitPoint(const HoleState& s, const DrainRow& d, bool helpBall) {
    if (helpBall && d.helpExit) return *d.helpExit;
    int choice = 1;
    if (d.pick == DrainPick::A) choice = s.drainPickA.value_or(1);
    if (d.pick == DrainPick::B) choice = s.drainPickB.value_or(1);
    choice = std::clamp(choice, 1, static_cast<int>(d.exits.size()));
    return d.exits[static_cast<size_t>(choice - 1)];
}

// Sets the ball down at the exit and pushes it once, for the next step.
void leavePipe(eng::Body& body, Point at, const DrainPush& push, Kept k) {
    body.setPosition(at.x, at.y);
    body.applyForce(push.x.value(k.kx, k.ky), push.y.value(k.kx, k.ky), at.x, at.y);
}

void playerBallIn(Play& play, const DrainRow& d) {
    HoleState& s = play.s;
    // A drain mouth drawn as several areas reports each of them: the ball is in already.
    if (s.drainTransit) return;
    s.drainTransit = true;
    const Kept k = keptSpeeds(d, s.ball.body->linearVelocity());
    s.ball.body->setLinearVelocity(0, 0);
    if (d.setsPickB) s.drainPickB = *d.setsPickB;
    play.engine.trace("drainEntered", {{"drain", d.drain}, {"kx", k.kx}, {"ky", k.ky}});

    auto leave = [&play, d, k] {
        HoleState& st = play.s;
        st.ball.image->alpha = 1;
        const Point at = exitPoint(st, d, false);
        leavePipe(*st.ball.body, at, d.push, k);
        play.engine.trace("drainLeft", {{"drain", d.drain}, {"x", at.x}, {"y", at.y},
                                        {"fx", d.push.x.value(k.kx, k.ky)}, {"fy", d.push.y.value(k.kx, k.ky)}});
        // The push takes effect in this frame's physics step, after the frame update: the transit
        // ends on the next frame, or the update would find the ball still and end the stroke.
        eng::TweenDef next;
        next.time = 1;
        next.onComplete = [&play] { play.s.drainTransit = false; };
        play.engine.tweens().to(st.ball.image, next);
    };
    eng::TweenDef fade;
    fade.to.alpha = 0;
    fade.time = kDrainFadeMs;
    fade.onComplete = [&play, d, leave] {
        if (d.waitMs) play.s.holeTimers.start(d.slot, *d.waitMs, leave);
        else leave();
    };
    play.engine.tweens().to(s.ball.image, fade);
}

void helpBallIn(Play& play, int number, const DrainRow& d) {
    HoleState& s = play.s;
    if (number < 1 || number > static_cast<int>(s.helpBalls.size())) return;
    auto& slot = s.helpBalls[static_cast<size_t>(number - 1)];
    if (!slot) return;
    const Kept k = keptSpeeds(d, slot->body->linearVelocity());
    slot->body->setLinearVelocity(0, 0);
    const eng::Sprite* mine = slot->image.get();

    eng::TweenDef fade;
    fade.to.alpha = 0;
    fade.time = kDrainFadeMs;
    fade.onComplete = [&play, number, mine, d, k] {
        HoleState& st = play.s;
        auto& ball = st.helpBalls[static_cast<size_t>(number - 1)];
        if (!ball || ball->image.get() != mine || !st.sniperPowerActive) return;
        leavePipe(*ball->body, exitPoint(st, d, true), d.helpPush.value_or(d.push), k);
        if (!d.helpKeepsTurn) ball->image->rotation = 0;  // the body takes the picture's turn before the step
        ball->image->alpha = 1;
    };
    play.engine.tweens().to(slot->image, fade);
}

}  // namespace

void takeDrain(Play& play, BallSensor& sensor, const DrainRow& drain) {
    if (sensor.id == "ballSensor") playerBallIn(play, drain);
    else helpBallIn(play, sensor.number, drain);
}

}  // namespace tov
