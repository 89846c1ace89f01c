#include "play/ball_update.h"

#include <cmath>

#include "play/hole_end.h"
#include "play/hud.h"
#include "play/play.h"
#include "play/preview.h"

namespace tov {

using namespace play;

float speedOf(float vx, float vy) { return std::abs(vx) + std::abs(vy); }

namespace {

struct Impulse {
    float x, y;
};

// The push of the first hill touched, in hill order (a counter can dip below zero on a preview
// ball: only a positive one counts).
template <typename Counters>
std::optional<Impulse> hillPush(const Counters& c) {
    for (Direction dir : kHillOrder) {
        if (c.hills[dir] <= 0) continue;
        const Compass step = compassOf(dir);
        const float k = isDiagonal(dir) ? kHillImpulseDiagonal : kHillImpulse;
        return Impulse{step.dx * k, step.dy * k};
    }
    return std::nullopt;
}

bool onStrip(const HoleState& s) { return s.strips.first(kStripOrder).has_value(); }

// A diagonal strip takes over the ball's direction as a straight one does: the velocity along the
// strip is kept and raised by the push, the part across it is dropped.
eng::Vec2 alongDiagonal(eng::Vec2 v, float dx, float dy) {
    const float unit = std::sqrt(0.5f);
    const float ux = dx * unit, uy = dy * unit;
    const float along = v.x * ux + v.y * uy + kStripPush;
    return {along * ux, along * uy};
}

void playBallSequence(Play& play, const char* name) {
    play.s.ball.image->setSequence(name);
    play.engine.play(play.s.ball.image);
}

// The look the ball goes back to at rest, by the boosts that were on.
void playReturnSequence(Play& play) {
    const HoleState& s = play.s;
    if (s.megaPowerActive && s.swingPowerActive) playBallSequence(play, "ballBoostBothBack");
    else if (s.megaPowerActive) playBallSequence(play, "ballBoostBallBack");
    else if (s.swingPowerActive) playBallSequence(play, "ballBoostPowerBack");
}

void restCheckOnSlope(Play& play, bool onHill) {
    HoleState& s = play.s;
    s.ball.body->setLinearVelocity(0, 0);
    s.restCheckPending = true;
    s.restCheckFrom = s.ball.body->position();
    if (s.swingPowerActive && !s.megaPowerActive) {
        s.swingPowerActive = false;
        s.swingEndedEarly = true;
        playBallSequence(play, "ballBoostPowerBack");
    } else if (s.swingPowerActive && s.megaPowerActive) {
        s.swingPowerActive = false;
        s.megaPowerActive = false;
        s.swingEndedEarly = true;
        playBallSequence(play, "ballBoostBothBack");
    }
    (void)onHill;
    s.holeTimers.start(kRestCheckSlot, kRestCheckMs, [&play] {
        HoleState& st = play.s;
        st.restCheckPending = false;
        const eng::Vec2 now = st.ball.body->position();
        st.restConfirmed = st.restCheckFrom && now.x == st.restCheckFrom->x && now.y == st.restCheckFrom->y;
    });
}

// The stroke is over: the ball stops, shows its plain look again, and the boosts it carried end
// with their buttons armed again. A swing-powered stop off every hill arms mega power too.
void endStroke(Play& play, bool armMegaWithSwing) {
    HoleState& s = play.s;
    s.ball.body->setLinearVelocity(0, 0);
    s.shotInProgress = false;
    if (!s.ballDrowning) {
        s.ballReady = true;
        playReturnSequence(play);
    }
    if (s.megaPowerActive) {
        s.megaPowerActive = false;
        armButton(play, HudSlot::MegaPower);
    }
    if (s.sniperPowerActive) {
        s.sniperPowerActive = false;
        armButton(play, HudSlot::SniperPower);
    }
    if (s.swingPowerActive || s.swingEndedEarly) {
        s.swingPowerActive = false;
        s.swingEndedEarly = false;
        armButton(play, HudSlot::SwingPower);
        if (armMegaWithSwing) armButton(play, HudSlot::MegaPower);
    }
    // A drowned ball's stroke is told where the ball is put back (drownBall).
    if (!s.ballDrowning) s.restToReport = s.ball.body->position();
}

// The stop of the last frame, now that the step after it has shown whether the ball lies on water.
void reportRest(Play& play) {
    HoleState& s = play.s;
    if (!s.restToReport) return;
    const eng::Vec2 at = *s.restToReport;
    s.restToReport.reset();
    if (!s.ballDrowning) play.engine.trace("ballAtRest", {{"x", at.x}, {"y", at.y}});
}

void stopTest(Play& play, bool onHill) {
    HoleState& s = play.s;
    if (!onHill && s.waterCounter == 0) {
        endStroke(play, true);
    } else if (!onHill) {
        // At rest over water under mega power: the ball is lost, with the boosts it had.
        drownBall(play);
        for (auto [flag, slot] : {std::pair{&s.megaPowerActive, HudSlot::MegaPower},
                                  std::pair{&s.sniperPowerActive, HudSlot::SniperPower},
                                  std::pair{&s.swingPowerActive, HudSlot::SwingPower}}) {
            if (!*flag) continue;
            *flag = false;
            armButton(play, slot);
        }
        s.waterCounter = 0;
    } else if (s.restConfirmed) {
        endStroke(play, false);  // a stop on a slope
    }
    enableHudButtons(play);
}

}  // namespace

void applyHillPush(eng::Body& body, const HoleState& counters) {
    if (auto push = hillPush(counters)) {
        const eng::Vec2 at = body.position();
        body.applyLinearImpulse(push->x, push->y, at.x, at.y);
    }
}

void applyHillPush(eng::Body& body, const BallSensor& counters) {
    if (auto push = hillPush(counters)) {
        const eng::Vec2 at = body.position();
        body.applyLinearImpulse(push->x, push->y, at.x, at.y);
    }
}

void onFrame(Play& play) {
    HoleState& s = play.s;
    reportRest(play);
    // 1. The sensor rides on the ball.
    const eng::Vec2 at = s.ball.body->position();
    s.ballSensor.body->setPosition(at.x, at.y);
    // 2, 3.
    const bool onHill = hillPush(s).has_value();
    s.inSand = s.sandCounter >= 1;
    // 4.
    updatePreviewBalls(play);

    // 5. Out of strokes: the seventh stroke has come to rest.
    if (s.strokeCount == kMaxStrokes && !s.shotInProgress && !s.outOfStrokes) {
        disableHudButtons(play);
        s.outOfStrokes = true;
        play.detachPlayHandlers();
        s.ballSensor.body->clearContactListener();
        endHole(play);
        return;
    }

    // 6, 7.
    const eng::Vec2 v = s.ball.body->linearVelocity();
    const float speed = speedOf(v.x, v.y);
    s.ballSensor.canCollide = speed <= kCaptureSpeed;

    // 8. On a hill or strip the ball must be found still twice, 100 ms apart.
    if (speed <= kStillSpeed && !s.restCheckPending && !s.ballDrowning && !s.restConfirmed && (onHill || onStrip(s)))
        restCheckOnSlope(play, onHill);

    // 9. Stop test.
    if (speed <= kRestSpeed && s.shotInProgress && !s.ballReady && !s.drainTransit) stopTest(play, onHill);

    // 10. Undo is armed once the first stroke has come to rest.
    if (!s.undoReady && s.strokeCount == 1 && !s.shotInProgress && play.rules().boosts(s.level).undo) {
        armButton(play, HudSlot::Undo);
        s.undoReady = true;
    }

    // 11.
    if (s.shotInProgress && s.ballReady) s.ballReady = false;

    // 12. Hills, one a frame, unless swing power carries the ball over them.
    if (!s.swingPowerActive && !s.ballDrowning) {
        applyHillPush(*s.ball.body, s);
        if (s.sniperPowerActive) pushPreviewBallsDownhill(play);
    }

    // 13. Speed strips set the velocity every frame, from the velocity the ball had when this frame
    // began (step 6): a hill under the strip or a stop in this frame does not carry into the push.
    if (!s.ballDrowning) {
        const eng::Vec2 cur = v;
        std::optional<eng::Vec2> next;
        if (const auto dir = s.strips.first(kStripOrder)) {
            const Compass step = compassOf(*dir);
            if (isDiagonal(*dir)) next = alongDiagonal(cur, static_cast<float>(step.dx), static_cast<float>(step.dy));
            else if (step.dx != 0) next = eng::Vec2{cur.x + step.dx * kStripPush, 0};
            else next = eng::Vec2{0, cur.y + step.dy * kStripPush};
        }
        if (next) s.ball.body->setLinearVelocity(next->x, next->y);
    }

    // 14. Sand.
    if (s.inSand && !s.megaPowerActive) {
        s.ball.body->setLinearDamping(kSandDamping);
        s.ball.body->setAngularDamping(kSandDamping);
    } else if (!s.inSand) {
        s.ball.body->setLinearDamping(kBallDamping);
        s.ball.body->setAngularDamping(kBallDamping);
    }
}

}  // namespace tov
