// The app sent to the background in the middle of a hole: the hole stands still and silent, takes
// no touches, and comes back exactly where it was.
#include <gtest/gtest.h>

#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

TEST(Suspend, TheHoleStandsStillMutedAndTakesNoTouchesUntilResumed) {
    TestGame g(1);
    g.frames(5);
    g.down(200, 150);
    g.move(230, 150);
    g.move(300, 170);  // still held when the app goes away
    eng::Engine& e = g.engine();
    e.injectSystem(eng::SystemEventType::Suspended);
    EXPECT_TRUE(e.suspended());
    EXPECT_FLOAT_EQ(e.audio().masterVolume(), 0);
    const double clock = e.now();
    g.up(300, 170);  // the release of a touch the system took away
    g.tap(240, 160);
    g.frames(120);
    EXPECT_EQ(e.now(), clock);
    EXPECT_EQ(g.hole().strokeCount, 0);

    e.injectSystem(eng::SystemEventType::Resumed);
    EXPECT_FLOAT_EQ(e.audio().masterVolume(), 1);
    g.frames(1);
    EXPECT_GT(e.now(), clock);
    g.drag(200, 150, 230, 150, 5);
    EXPECT_EQ(g.hole().strokeCount, 1);
}

// The same stroke with and without a stay in the background: the ball is where it was at every
// frame of play.
TEST(Suspend, ABallInMidRollComesBackExactlyWhereItWas) {
    TestGame plain(1), away(1);
    for (TestGame* g : {&plain, &away}) {
        g->frames(5);
        g->drag(200, 150, 300, 170, 10);
        g->frames(15);
    }
    const eng::Vec2 at = away.hole().ball.body->position();
    const eng::Vec2 speed = away.hole().ball.body->linearVelocity();
    ASSERT_GT(std::abs(speed.x) + std::abs(speed.y), 18) << "the ball should still be rolling";
    away.engine().injectSystem(eng::SystemEventType::Suspended);
    away.frames(200);
    EXPECT_EQ(away.hole().ball.body->position().x, at.x);
    EXPECT_EQ(away.hole().ball.body->position().y, at.y);
    away.engine().injectSystem(eng::SystemEventType::Resumed);
    for (int i = 0; i < 400; ++i) {
        plain.frames(1);
        away.frames(1);
        ASSERT_EQ(away.hole().ball.body->position().x, plain.hole().ball.body->position().x) << "frame " << i;
        ASSERT_EQ(away.hole().ball.body->position().y, plain.hole().ball.body->position().y) << "frame " << i;
    }
    EXPECT_EQ(away.hole().shotInProgress, plain.hole().shotInProgress);
}

}  // namespace
}  // namespace tov
