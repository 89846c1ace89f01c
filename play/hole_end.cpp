/*
 * Ends a hole and handles a ball lost in water. endHole() updates the record and progress for a
 * holed ball, or leaves them alone when the strokes ran out, then lays out the result pieces and
 * buttons, which showPanel() fades in. The buttons stay disabled until the fade is over and the
 * hole's objects are gone. drownBall() stops the ball at once and leaves the rest to a timer,
 * which puts it back where the stroke began.
 */
#include "play/hole_end.h"
#include "play/button_ids.h"

#include <array>

#include "app/config.h"
#include "app/sfx.h"
#include "courses/layouts.h"
#include "engine/button.h"
#include "play/achievement_notice.h"
#include "play/bodies.h"
#include "play/hud.h"
#include "play/play.h"
#include "play/progress.h"
#include "play/services.h"

namespace tov {

using namespace play;

namespace {

constexpr float kPanelButtonSource = 64;  // the list, replay and next buttons' source size
constexpr std::array<int, 6> kLastHoleOfCup = {18, 36, 54, 72, 90, 108};

bool endsCup(int hole) {
    for (int h : kLastHoleOfCup)
        if (h == hole) return true;
    return false;
}

void leaveHole(Play& play, const char* scene) {
    // The buttons go dead before the scene change starts, so a second tap during the transition
    // cannot ask for another scene.
    for (auto& b : play.s.holeEndButtons)
        if (auto* button = dynamic_cast<eng::Button*>(b.get())) button->setEnabled(false);
    play.engine.scenes().gotoScene(scene, 100);
}

void toHoleGrid(Play& play) {
    play.app.state.fromGame = true;
    leaveHole(play, config::kMenuScene);
}

void panelButtons(Play& play, bool holed) {
    HoleState& s = play.s;
    struct PanelButton {
        const char* id;
        const char* normal;
        const char* pressed;
        float left;
    };
    // The row is centred on the panel: three buttons from 171, the two of "Try again" from 189.5.
    const float first = holed ? 171 : 189.5f;
    // The left edges are 171, 208 and 245; with half the source size added the centres are 203,
    // 240 and 277. Two buttons get centres 221.5 and 258.5, so both rows are centred on x = 240.
    std::vector<PanelButton> row = {{play_ids::kLevelSelect, "list.png", "listPressed.png", first},
                                    {play_ids::kRestart, "reset.png", "resetPressed.png", first + 37}};
    if (holed) row.push_back({play_ids::kNextRound, "next.png", "nextPressed.png", first + 74});
    for (const PanelButton& sp : row) {
        // The handler captures its own copy of this string, because it runs long after the row is
        // gone.
        const std::string id = sp.id;
        auto b = std::make_shared<eng::Button>(id, sp.normal, sp.pressed, kPanelButtonSource, kPanelButtonSource,
                                               [&play, id](eng::Button&) {
                                                   if (id == play_ids::kLevelSelect) {
                                                       toHoleGrid(play);
                                                   } else if (id == play_ids::kRestart) {
                                                       // The level is unchanged here, so the same hole is
                                                       // built anew; the next button raises it first.
                                                       leaveHole(play, config::kRelaunchScene);
                                                   } else if (endsCup(play.s.level)) {
                                                       // After hole 18 the level stays 18 and the grid
                                                       // opens; after hole 17 it becomes 18 and play goes
                                                       // straight on.
                                                       toHoleGrid(play);
                                                   } else {
                                                       ++play.app.state.level;
                                                       leaveHole(play, config::kRelaunchScene);
                                                   }
                                               });
        // The full-size image's top-left corner is given; it shows at half size about its centre.
        b->x = sp.left + kPanelButtonSource / 2;
        b->y = 212 + kPanelButtonSource / 2;
        b->xScale = b->yScale = 0.5f;
        b->setEnabled(false);
        s.holeEndButtons.push_back(b);
    }
}

// The hole's objects go once the panel covers them.
void removeHoleObjects(Play& play) {
    HoleState& s = play.s;
    for (auto& e : s.courseElements) e->removeSelf();
    s.courseElements.clear();
    s.ballSensor.body->clearContactListener();
    for (eng::DisplayObject* o : std::initializer_list<eng::DisplayObject*>{
             s.courseImage.get(), s.startMarker.get(), s.hole.get(), s.field.get(), s.ball.image.get(),
             s.ballSensor.image.get()})
        if (o) o->removeSelf();
}

void showPanel(Play& play) {
    HoleState& s = play.s;
    for (auto& piece : s.holeEndPanel) s.overlayLayer->insert(piece);
    for (auto& b : s.holeEndButtons) s.overlayLayer->insert(b);
    // The whole layer starts invisible and fades in as one. With the delay of 500 and the fade of
    // 200, the buttons answer about 700 ms after this call.
    s.overlayLayer->alpha = 0;
    eng::TweenDef fade;
    fade.to.alpha = 1;
    fade.delay = 500;
    fade.time = 200;
    fade.onComplete = [&play] {
        removeHoleObjects(play);
        for (auto& b : play.s.holeEndButtons)
            if (auto* button = dynamic_cast<eng::Button*>(b.get())) button->setEnabled(true);
    };
    play.engine.tweens().to(s.overlayLayer, fade);
}

std::shared_ptr<eng::RoundedRect> panelBackdrop(eng::Color top, eng::Color bottom, eng::Color border) {
    auto r = eng::make<eng::RoundedRect>(600.0f, 215.0f);
    r->x = 240;
    r->y = 160;
    r->fill.color = top;
    r->fill.gradientTo = bottom;
    r->stroke = border;
    r->strokeWidth = 4;
    return r;
}

std::shared_ptr<eng::RoundedRect> dimmer() {
    auto r = eng::make<eng::RoundedRect>(580.0f, 400.0f);
    r->x = 240;
    r->y = 160;
    r->fill.color = {0, 0, 0, 0.5f};
    return r;
}

}  // namespace

// With a star limit of 3, up to 3 strokes give three stars, 4 give two, and 5 or more give one. A
// holed ball is never left without a star; the picture with none belongs to the branch for too
// many strokes.
int starsFor(int strokes, int starLimit) {
    if (strokes <= starLimit) return 3;
    if (strokes == starLimit + 1) return 2;
    return 1;
}

// The order matters: the record changes before updateProgress() gets it, the save comes after
// both, and all panel pieces must be in holeEndPanel before showPanel() moves them into the
// overlay layer.
void endHole(Play& play) {
    HoleState& s = play.s;
    Record& state = play.app.state;
    const int S = s.strokeCount;

    if (s.outOfStrokes) {
        // Nothing in the record changes and nothing is saved.
        auto text = eng::make<eng::Text>("You used too many strokes.", config::gameFontFor(play.engine.platformName()),
                                         20.0f);
        text->x = 240;
        text->y = 205;
        s.holeEndPanel = {dimmer(), panelBackdrop({0.98f, 0.39f, 0, 1}, {0.88f, 0.69f, 0, 1}, {0, 0, 0, 1}), text,
                          halfImage("levelComplete0stars.png", 512, 256, 240, 120)};
        // Only the hole list and restart are offered: a round that ran out of strokes does not
        // unlock the next hole.
        panelButtons(play, false);
        play.engine.trace("holeEnded", {{"hole", s.level}, {"strokes", S}, {"stars", 0}});
        showPanel(play);
        return;
    }

    const int T = starLimit(s.level);
    play.engine.tweens().cancelTag("game");  // the hole's moving elements stop
    // Holing out unlocks the next hole whatever the score. The last hole has none after it, hence
    // the test.
    if (s.level < kHoleCount) state.hole(s.level + 1).locked = 0;

    // The pieces enter the layer in list order, so the dimmer and the backdrop come first and the
    // pictures and digits lie over them.
    s.holeEndPanel = {dimmer(), panelBackdrop({0, 0.4f, 1, 1}, {0.55f, 0.8f, 1, 1}, {0.2f, 0.2f, 0.2f, 1}),
                      halfImage("levelCompleteStrokes.png", 242, 64, 172, 204),
                      halfImage("levelCompleteStrokes.png", 242, 64, 308, 204),
                      halfImage("stroke.png", 69, 37, 157, 204), halfDigit(play.app.sheets, std::to_string(S % 10), 184, 204),
                      halfImage("slash.png", 37, 41, 198, 204)};
    HoleRecord& rec = state.hole(s.level);
    // Fewer strokes are better, and the test is strict: a round that only equals the best takes
    // the other branch, which shows the old best and leaves the record unchanged.
    if (S < rec.highScore) {
        rec.highScore = S;
        // The play state holds its own copy of the best score, loaded when the scene was created,
        // so both have to be written.
        s.highScore = S;
        setBestDigit(play, S);  // the score line agrees with the panel's "new best"
        s.holeEndPanel.push_back(halfImage("newBest.png", 120, 37, 292, 204));
        s.holeEndPanel.push_back(halfDigit(play.app.sheets, std::to_string(S % 10), 328, 204));
        s.holeEndPanel.push_back(halfImage("slash.png", 37, 41, 342, 204));
        // The record's stars never go down: the larger of the old and the new count stays.
        rec.stars = std::max(rec.stars, starsFor(rec.highScore, T));
    } else {
        s.holeEndPanel.push_back(halfImage("best.png", 64, 37, 288, 204));
        s.holeEndPanel.push_back(halfDigit(play.app.sheets, std::to_string(rec.highScore % 10), 314, 204));
        s.holeEndPanel.push_back(halfImage("slash.png", 37, 41, 328, 204));
    }
    // The picture shows this round, not the record. With a limit of 3 and a best of 3, a round of
    // 5 shows one star, while the record keeps its count.
    const int stars = starsFor(S, T);
    s.holeEndPanel.push_back(
        halfImage("levelComplete" + std::to_string(stars) + "stars.png", 512, 256, 240, 120));
    panelButtons(play, true);

    // Progress is worked out from the record as just changed. The callback unlocks only while the
    // player is signed in, but a returned achievement brings up the notice either way.
    const auto earned = updateProgress(state, [&play](int n) {
        if (play.s.servicesSignedIn) unlockAchievement(play, n);
    });
    play.app.save();
    play.engine.trace("holeEnded", {{"hole", s.level}, {"strokes", S}, {"stars", stars}});
    showPanel(play);
    if (earned) showAchievementNotice(play, *earned);
}

// Works in two parts. At once the ball stops, is marked not ready and starts to sink; after
// kDrownMs the timer clears the state of the lost shot and sets the ball back. strokeCount is not
// lowered, so the lost stroke still counts.
void drownBall(Play& play) {
    HoleState& s = play.s;
    // Moving water may reach a ball that is sinking already: that is still the one loss.
    const bool newLoss = !s.ballDrowning;
    s.ballDrowning = true;
    s.ballReady = false;
    s.ball.body->setLinearVelocity(0, 0);
    s.ball.body->setAngularVelocity(0);
    s.hills.clear();
    const eng::Vec2 at = s.ball.body->position();
    if (newLoss) play.engine.trace("ballDrowned", {{"x", at.x}, {"y", at.y}, {"stroke", s.strokeCount}});

    s.holeTimers.start(kDrownSlot, kDrownMs, [&play] {
        HoleState& st = play.s;
        // The body stays in the world during the wait, so speed gained meanwhile is cleared before
        // the ball is moved back.
        st.ball.body->setLinearVelocity(0, 0);
        st.ball.image->setSequence("ball");
        st.ballReady = true;
        st.shotInProgress = false;
        st.splashSoundReady = true;
        st.ballDrowning = false;
        st.hills.clear();
        // Counters and strip contacts gathered before the loss must not carry over to the spot
        // where the ball is set down.
        st.sandCounter = 0;
        st.waterCounter = 0;
        st.strips.clear();
        // strokeCount counts from 1, so the third stroke began at index 2. With no stroke played,
        // or no position stored for it, the ball stays where it sank.
        const size_t n = static_cast<size_t>(st.strokeCount);
        if (n >= 1 && n <= st.strokeFromX.size()) st.ball.body->setPosition(st.strokeFromX[n - 1], st.strokeFromY[n - 1]);
        // The lost stroke ends here, where the next one starts; a seventh has ended the hole already.
        if (!st.outOfStrokes) {
            const eng::Vec2 back = st.ball.body->position();
            play.engine.trace("ballAtRest", {{"x", back.x}, {"y", back.y}});
        }
    });

    // The flag drops when the splash plays and is raised again by the timer, so repeated contacts
    // during one sinking give one sound.
    if (play.app.state.sound && s.splashSoundReady) {
        s.splashSoundReady = false;
        loadSfx(play.app).playEffect("ballInWater");
    }
    // The case of both powers has to be tested first, or the mega ball's sequence would be chosen
    // whenever both are active.
    const char* sequence = s.megaPowerActive && s.swingPowerActive ? "bothBallDrown"
                           : s.megaPowerActive                     ? "megaBallDrown"
                           : s.swingPowerActive                    ? "swingBallDrown"
                                                                   : "ballDrown";
    // This sequence stays on the picture until the timer sets it back to "ball".
    s.ball.image->setSequence(sequence);
    play.engine.play(s.ball.image);
}

}  // namespace tov
