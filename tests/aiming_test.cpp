// Aiming and striking on hole 1, through the real play scene.
#include <gtest/gtest.h>

#include <cmath>

#include "play/aiming.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

TEST(Aiming, TouchesOutsideThePlayAreaDoNothing) {
    struct Case {
        float x, y;
        bool aims;
    } cases[] = {
        {100, 256, false},  // the bottom 65 units are the HUD row
        {100, 35, false},   // top 36
        {19, 150, false},   // 20 from the left edge
        {461, 150, false},  // 20 from the right edge
        {20, 36, true},     // the bounds themselves belong to the play area
        {460, 255, true},
    };
    for (const Case& c : cases) {
        TestGame g(1);
        g.down(c.x, c.y);
        EXPECT_EQ(g.hole().aimTouchHeld, c.aims) << c.x << ", " << c.y;
        EXPECT_EQ(static_cast<bool>(g.hole().touchMarker), c.aims);
    }
}

TEST(Aiming, TheMarginsFollowTheVisibleEdgesOfAWideScreen) {
    TestGame g(1, 1200, 640);  // 600 x 320 units visible: x from -60 to 540
    EXPECT_FLOAT_EQ(g.engine().screen().screenLeft(), -60);
    EXPECT_FLOAT_EQ(g.engine().screen().screenRight(), 540);
    g.down(-45, 150);
    EXPECT_FALSE(g.hole().aimTouchHeld);
    g.up(-45, 150);
    g.down(-40, 150);
    EXPECT_TRUE(g.hole().aimTouchHeld);
}

TEST(Aiming, TheDrawingShowsPowerAndTheTooShortDisc) {
    TestGame g(1);
    HoleState& s = g.hole();
    g.down(200, 150);
    g.move(205, 150);  // 5: too short
    EXPECT_TRUE(s.tooShortDisc);
    EXPECT_FALSE(s.aimLine);
    g.move(230, 150);  // 30: line, tip and circle; the line points away from the drag
    ASSERT_TRUE(s.aimLine && s.aimTip && s.powerCircle);
    EXPECT_FALSE(s.tooShortDisc);
    EXPECT_FLOAT_EQ(s.powerCircle->radius, 30);
    EXPECT_NEAR(s.aimTip->x, 120 - 30, 1e-3);
    g.move(400, 150);  // 200: capped at 70
    EXPECT_FLOAT_EQ(s.powerCircle->radius, 70);
    EXPECT_NEAR(s.aimTip->x, 120 - 70, 1e-3);
    g.up(400, 150);
    EXPECT_FALSE(s.aimLine || s.aimTip || s.powerCircle || s.touchMarker || s.tooShortDisc);
}

TEST(Aiming, PowerColours) {
    struct Case {
        float d;
        bool swing;
        float r, g;
    } cases[] = {
        {20, false, 0.5f, 1}, {40, false, 1, 1}, {60, false, 1, 0.75f}, {70, false, 1, 0.625f},
        {90, false, 1, 0.6f}, {40, true, 1, 0.5f},  {70, true, 1, 0.125f}, {71, true, 1, 0},
    };
    for (const Case& c : cases) {
        const eng::Color col = powerColour(c.d, c.swing);
        EXPECT_FLOAT_EQ(col.r, c.r) << c.d;
        EXPECT_FLOAT_EQ(col.g, c.g) << c.d;
        EXPECT_FLOAT_EQ(col.b, 0);
    }
}

TEST(Aiming, StrikeSpeedFollowsTheDragUpToTheCap) {
    struct Case {
        float drag;
        float speed;
    } cases[] = {{9.9f, 0}, {10, 100}, {35, 350}, {70, 700}, {200, 700}};
    for (const Case& c : cases) {
        TestGame g(1);
        g.drag(200, 150, 200 + c.drag, 150);
        HoleState& s = g.hole();
        EXPECT_EQ(s.strokeCount, c.speed > 0 ? 1 : 0) << c.drag;
        if (c.speed > 0) {
            // The release set the velocity; one physics step of damping 2 has acted since.
            const float vx = s.ball.body->linearVelocity().x;
            EXPECT_NEAR(vx, -c.speed / (1 + 2.0f / 60), c.speed * 0.002f) << c.drag;
        }
    }
}

TEST(Aiming, AReleaseAtTheScreenEdgeNeverStrikes) {
    TestGame g(1);
    g.drag(200, 150, 200, 318.5f);  // within 2 of the bottom edge
    EXPECT_EQ(g.hole().strokeCount, 0);
    EXPECT_FALSE(g.hole().aimActive);
    g.drag(200, 150, 200, 317.5f);
    EXPECT_EQ(g.hole().strokeCount, 1);
}

TEST(Aiming, ABallThatDriftsByOneUnitCancelsTheAim) {
    for (float drift : {0.9f, 1.0f}) {
        TestGame g(1);
        HoleState& s = g.hole();
        g.down(200, 150);
        g.move(230, 150);
        s.ball.body->setPosition(120 + drift, 148);
        g.move(240, 150);
        g.up(240, 150);
        EXPECT_EQ(s.strokeCount, drift < 1 ? 1 : 0) << drift;
        EXPECT_FALSE(s.aimActive);
        EXPECT_FALSE(s.touchMarker);
    }
}

TEST(Aiming, StrokesAreRecordedFromOneAndStopAtSeven) {
    TestGame g(1);
    HoleState& s = g.hole();
    for (int i = 0; i < 7; ++i) {
        // Short taps back and forth keep the ball in the middle of the fairway.
        const float dx = i % 2 == 0 ? 12.0f : -12.0f;
        g.drag(240, 150, 240 + dx, 150);
        ASSERT_TRUE(g.untilRest()) << i;
    }
    EXPECT_EQ(s.strokeCount, 7);
    ASSERT_EQ(s.strokeFromX.size(), 7u);
    EXPECT_FLOAT_EQ(s.strokeFromX[0], 120);
    EXPECT_FLOAT_EQ(s.strokeFromY[0], 148);
    g.down(240, 150);
    EXPECT_FALSE(s.aimTouchHeld);  // no eighth stroke
}

TEST(Aiming, NoAimWhileTheBallRolls) {
    TestGame g(1);
    g.drag(200, 150, 270, 150);
    ASSERT_TRUE(g.hole().shotInProgress);
    g.down(200, 150);
    EXPECT_FALSE(g.hole().aimTouchHeld);
}

}  // namespace
}  // namespace tov
