/*
 * Turns a pull away from an anchor point into a shot vector, draws it while it is held and gives
 * the ball its velocity on release. Touches come in through onTouch and key aims through the three
 * held-aim functions; both share the aim fields of HoleState and the same move and strike code. An
 * aim must begin before it can move or strike, since beginning fills the anchor and ball place
 * that the later steps dereference. It finishes either in a stroke or in endAim, and both clear
 * the flags and the drawing.
 */
#include "play/aiming.h"

#include <cmath>

#include "play/hud.h"
#include "play/play.h"
#include "play/preview.h"

namespace tov {

using namespace play;

// Without swing, d = 20 gives {0.5, 1, 0} and d = 60 gives {1, 0.75, 0}; both formulas meet at
// pure yellow at 40, so the colour doesn't jump there. Past kMaxDrag the colour is fixed, which
// tells the player that pulling further adds nothing.
eng::Color powerColour(float d, bool swing) {
    if (swing) {
        if (d > kMaxDrag) return {1, 0, 0, 1};
        return {1, 1 - d / 80, 0, 1};  // yellow towards red
    }
    if (d > kMaxDrag) return {1, 0.6f, 0, 1};
    if (d > 40) return {1, 1 - (d - 40) / 80, 0, 1};  // yellow towards orange
    return {d / 40, 1, 0, 1};                         // green towards yellow
}

namespace {

// Takes the pointer by reference so that the field itself ends up empty; showTooShort relies on
// this to know whether its disc exists. An empty pointer is accepted.
void removeDrawn(std::shared_ptr<eng::Circle>& c) {
    if (c) c->removeSelf();
    c.reset();
}

void removeAimDrawing(HoleState& s) {
    removeDrawn(s.touchMarker);
    removeDrawn(s.aimTip);
    removeDrawn(s.powerCircle);
    removeDrawn(s.tooShortDisc);
    if (s.aimLine) s.aimLine->removeSelf();
    s.aimLine.reset();
}

// Line, tip and power circle go away while the drag is too short; the red disc shows instead.
void removeShotDrawing(HoleState& s) {
    removeDrawn(s.aimTip);
    removeDrawn(s.powerCircle);
    if (s.aimLine) s.aimLine->removeSelf();
    s.aimLine.reset();
}

// Compares each axis on its own with the place holdAim stored, so it may only be called once an
// aim has been held.
bool ballSteady(const HoleState& s) {
    const eng::Vec2 p = s.ball.body->position();
    return std::abs(p.x - *s.aimBallX) < kAimDrift && std::abs(p.y - *s.aimBallY) < kAimDrift;
}

// Rebuilds the whole drawing on every move. The circle is centred on the anchor, but line and tip
// start from the ball: with the ball at (100, 200) and a shot of (30, -40) the tip lies at (130,
// 160).
void drawShot(Play& play, eng::Vec2 shot, float radius, eng::Color colour) {
    HoleState& s = play.s;
    removeShotDrawing(s);
    removeDrawn(s.tooShortDisc);
    const eng::Vec2 ballAt = s.ball.body->position();

    s.powerCircle = eng::make<eng::Circle>(radius);
    s.powerCircle->x = *s.anchorX;
    s.powerCircle->y = *s.anchorY;
    s.powerCircle->fill.color = {1, 1, 1, 0.2f};
    s.powerCircle->stroke = {1, 1, 1, 0.75f};
    s.powerCircle->strokeWidth = 2;

    s.aimTip = eng::make<eng::Circle>(2.0f);
    s.aimTip->x = ballAt.x + shot.x;
    s.aimTip->y = ballAt.y + shot.y;
    s.aimTip->fill.color = colour;

    s.aimLine = eng::make<eng::Line>(eng::Vec2{ballAt.x, ballAt.y}, eng::Vec2{ballAt.x + shot.x, ballAt.y + shot.y});
    s.aimLine->width = 5;
    s.aimLine->color = colour;

    s.courseLayer->insert(s.powerCircle);
    s.courseLayer->insert(s.aimTip);
    s.courseLayer->insert(s.aimLine);
}

void showTooShort(Play& play) {
    HoleState& s = play.s;
    removeShotDrawing(s);
    if (!s.tooShortDisc) {
        s.tooShortDisc = eng::make<eng::Circle>(10.0f);
        s.tooShortDisc->fill.color = {1, 0, 0, 0.5f};
        s.overlayLayer->insert(s.tooShortDisc);  // above everything
    }
    const eng::Vec2 ballAt = s.ball.body->position();
    s.tooShortDisc->x = ballAt.x;
    s.tooShortDisc->y = ballAt.y;
}

// A touch or the keys may start an aim only while no stroke, loss or other aim is under way.
bool aimMayBegin(const HoleState& s) {
    return !s.shotInProgress && s.strokeCount < kMaxStrokes && !s.ballDrowning && !s.aimTouchHeld;
}

// The aim holds the ball's place and its anchor; the drag is measured from there.
void holdAim(HoleState& s, eng::Vec2 anchor) {
    // This flag makes aimMayBegin refuse a second aim until a strike or endAim clears it.
    s.aimTouchHeld = true;
    const eng::Vec2 ballAt = s.ball.body->position();
    s.aimBallX = ballAt.x;
    s.aimBallY = ballAt.y;
    s.anchorX = anchor.x;
    s.anchorY = anchor.y;
    // A release without any move is thus measured as length 0, and the shot of an earlier aim
    // can't be struck again.
    s.dragLength = 0;
    s.cappedShot.reset();
}

void began(Play& play, const eng::TouchEvent& e) {
    HoleState& s = play.s;
    const eng::Screen& screen = play.engine.screen();
    const bool inPlayArea = e.x >= screen.screenLeft() + kTouchMarginSide &&
                            e.x <= screen.screenRight() - kTouchMarginSide &&
                            e.y >= screen.screenTop() + kTouchMarginTop &&
                            e.y <= screen.screenBottom() - kTouchMarginBottom;
    if (!inPlayArea || !aimMayBegin(s)) return;

    // Focus is taken only after the checks above, so a refused touch captures nothing and leaves
    // the hole's state as it was.
    if (auto id = play.touchListener()) play.engine.input().setFocus(*id, e.touchId);
    holdAim(s, {e.x, e.y});

    s.touchMarker = eng::make<eng::Circle>(10.0f);
    s.touchMarker->x = e.x;
    s.touchMarker->y = e.y;
    s.touchMarker->fill.color = {1, 0, 0, 0.5f};
    s.overlayLayer->insert(s.touchMarker);

    s.previewActive = true;
    s.aimActive = true;
}

void moved(Play& play, const eng::TouchEvent& e) {
    HoleState& s = play.s;
    // The shot is drawn from the ball's place, so an aim is dropped without a stroke once the ball
    // has drifted from where it was held.
    if (!ballSteady(s)) {
        endAim(play);
        return;
    }
    // The shot points opposite to the pull: from anchor (200, 150) to a touch at (170, 190) it is
    // (30, -40), with length 50.
    const eng::Vec2 shot{*s.anchorX - e.x, *s.anchorY - e.y};
    const float d = std::hypot(shot.x, shot.y);
    s.dragLength = d;
    if (d > kDeadZone && d <= kMaxDrag) {
        s.cappedShot = shot;
        drawShot(play, shot, d, powerColour(d, s.swingPowerActive));
    } else if (d > kMaxDrag) {
        // Dividing by d keeps the direction and fixes the length: a pull of (90, 120), if over the
        // limit, becomes kMaxDrag times (0.6, 0.8). dragLength keeps the full 150, which is how
        // strike knows to use the capped shot.
        const eng::Vec2 capped{shot.x / d * kMaxDrag, shot.y / d * kMaxDrag};
        s.cappedShot = capped;
        // The colour gets the uncapped d, because kMaxDrag itself would not reach the over-limit
        // colour.
        drawShot(play, capped, kMaxDrag, powerColour(d, s.swingPowerActive));
    } else {
        s.cappedShot = shot;
        showTooShort(play);
    }
    // previewIdle lets the spawner start once per aim, on its first move under sniper power;
    // strike and endAim set it again.
    if (s.sniperPowerActive && s.previewIdle) {
        s.previewIdle = false;
        startPreviewSpawner(play);
    }
}

void strike(Play& play, eng::Vec2 shot) {
    HoleState& s = play.s;
    // The touch path passes the vector at the release point, which may be longer than the limit,
    // so the capped one from the last move replaces it.
    if (*s.dragLength > kMaxDrag && s.cappedShot) shot = *s.cappedShot;
    const float vx = s.strikeFactor * shot.x, vy = s.strikeFactor * shot.y;
    s.ball.body->setLinearVelocity(vx, vy);
    loadSfx(play.app).playEffect(s.swingPowerActive ? "strokeBoost" : "stroke");

    s.aimTouchHeld = false;
    s.aimByKeys = false;
    s.aimActive = false;
    // shotInProgress blocks new aims, and together with a false ballReady it lets the frame
    // update's stop test run. Clearing restConfirmed means a stop on a slope must be found anew
    // for this stroke.
    s.shotInProgress = true;
    s.ballReady = false;
    s.restConfirmed = false;

    removeAimDrawing(s);
    s.previewActive = false;
    s.previewIdle = true;
    // Reset after the velocity was computed, so a changed factor lasts for one stroke.
    s.strikeFactor = kStrikeFactor;

    // Raised before the lists below are resized, so they are never empty at back() and the start
    // of stroke 3 sits at index 2.
    ++s.strokeCount;
    setStrokeDigit(play, s.strokeCount);
    const eng::Vec2 from = s.ball.body->position();
    // Stroke n was played from here (undo and drowning go back to it); an undone stroke's place is reused.
    s.strokeFromX.resize(static_cast<size_t>(s.strokeCount));
    s.strokeFromY.resize(static_cast<size_t>(s.strokeCount));
    s.strokeFromX.back() = from.x;
    s.strokeFromY.back() = from.y;
    play.engine.trace("strokePlayed", {{"hole", s.level}, {"stroke", s.strokeCount}, {"x", from.x}, {"y", from.y},
                                       {"vx", vx}, {"vy", vy}});
}

void ended(Play& play, const eng::TouchEvent& e) {
    HoleState& s = play.s;
    if (!ballSteady(s)) {
        endAim(play);
        return;
    }
    play.engine.input().releaseFocus(e.touchId);
    if (!s.aimActive) return;
    removeAllHelpBalls(play);

    const eng::Screen& screen = play.engine.screen();
    const bool insideRelease = e.x >= screen.screenLeft() + kReleaseMargin &&
                               e.x <= screen.screenRight() - kReleaseMargin &&
                               e.y >= screen.screenTop() + kReleaseMargin &&
                               e.y <= screen.screenBottom() - kReleaseMargin;
    // A cancelled touch fails the phase test and falls through to endAim, as does a pull that is
    // too short or a release near the screen's edge, which lets the player back out.
    if (e.phase == eng::TouchPhase::Ended && s.dragLength && *s.dragLength >= kDeadZone && insideRelease) {
        strike(play, {*s.anchorX - e.x, *s.anchorY - e.y});
        return;
    }
    endAim(play);
    enableHudButtons(play);
}

}  // namespace

bool beginHeldAim(Play& play, eng::Vec2 anchor) {
    HoleState& s = play.s;
    if (!aimMayBegin(s)) return false;
    holdAim(s, anchor);
    // While this is set onTouch drops every touch, so a finger can neither move nor release an aim
    // held by the keys.
    s.aimByKeys = true;
    s.previewActive = true;
    s.aimActive = true;
    return true;
}

bool moveHeldAim(Play& play, eng::Vec2 shot) {
    HoleState& s = play.s;
    if (!s.aimActive || !s.aimTouchHeld || s.shotInProgress) return false;
    // Works back to the touch point that gives this shot, so moved applies the same cap, colours
    // and drift test as for a finger.
    eng::TouchEvent e{eng::TouchPhase::Moved, *s.anchorX - shot.x, *s.anchorY - shot.y, *s.anchorX, *s.anchorY, 0};
    moved(play, e);
    // False here means that moved found the ball drifted and ended the aim.
    return s.aimActive;
}

bool strikeHeldAim(Play& play) {
    HoleState& s = play.s;
    if (!s.aimActive || !s.aimTouchHeld || s.shotInProgress) return false;
    if (!ballSteady(s)) {
        endAim(play);
        return false;
    }
    removeAllHelpBalls(play);
    if (!s.dragLength || *s.dragLength < kDeadZone || !s.cappedShot) {
        endAim(play);
        enableHudButtons(play);
        return false;
    }
    // With no release point to measure from, the shot of the last move is struck; it is already
    // capped.
    strike(play, *s.cappedShot);
    return true;
}

// Leaves the stroke count, the strike factor and the boosts alone, so an abandoned aim costs
// nothing. Calling it with nothing drawn does no harm.
void endAim(Play& play) {
    HoleState& s = play.s;
    s.aimActive = false;
    s.aimTouchHeld = false;
    s.aimByKeys = false;
    s.previewActive = false;
    s.previewIdle = true;
    play.engine.input().releaseFocus(0);
    removeAimDrawing(s);
}

void onTouch(Play& play, const eng::TouchEvent& e) {
    HoleState& s = play.s;
    if (s.aimByKeys) return;
    switch (e.phase) {
        case eng::TouchPhase::Began: began(play, e); break;
        case eng::TouchPhase::Moved:
            if (s.aimActive && s.aimTouchHeld && !s.shotInProgress) moved(play, e);
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:  // the system took the touch away: never a stroke
            if (s.aimTouchHeld && !s.shotInProgress) ended(play, e);
            break;
    }
}

}  // namespace tov
