// Boosts, tokens, undo and the aim preview, through the HUD's real buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/button.h"
#include "play/boosts.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

const std::string& kWalls = test::kHoleOneWalls;  // the ball starts at local (-120, 0), the hole is at (120, 0)

eng::Button& hudButton(TestGame& g, int slot) {
    auto* b = dynamic_cast<eng::Button*>(g.hole().hudButtons.at(slot - 1).get());
    if (!b) throw std::runtime_error("no button in slot " + std::to_string(slot));
    return *b;
}

// A HUD button is armed when it shows its armed images.
bool armed(TestGame& g, int slot) {
    const std::string id = hudButton(g, slot).id;
    auto* img = dynamic_cast<eng::Image*>(hudButton(g, slot).children()[0].get());
    return img && img->file.find("Locked") == std::string::npos;
}

void press(TestGame& g, int slot) {
    eng::Button& b = hudButton(g, slot);
    g.tap(b.x, b.y);
}

TEST(Boosts, AvailabilityPerHole) {
    struct Case {
        int hole;
        bool mega, sniper, swing;
        const char* counter;
        bool tutorial;
    } cases[] = {
        {1, false, false, false, "tokenInfinite.png", false}, {4, true, false, false, "tokenInfinite.png", true},
        {5, false, false, true, "tokenInfinite.png", true},   {6, false, true, false, "tokenInfinite.png", true},
        {7, false, false, false, "tokenInfinite.png", true},  {8, true, true, true, "tokenInfinite.png", true},
        {9, true, true, true, "token.png", false},
    };
    for (const Case& c : cases) {
        auto g = TestGame::onCourse(c.hole, kWalls);
        EXPECT_EQ(armed(*g, 3), c.mega) << c.hole;
        EXPECT_EQ(armed(*g, 4), c.sniper) << c.hole;
        EXPECT_EQ(armed(*g, 5), c.swing) << c.hole;
        EXPECT_FALSE(armed(*g, 2)) << "undo starts locked";
        auto* counter = dynamic_cast<eng::Image*>(g->hole().hudButtons[5].get());
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->file, c.counter);
        EXPECT_EQ(!g->hole().tutorialPanel.empty(), c.tutorial) << c.hole;
        EXPECT_EQ(g->scene().play().playHandlersAttached(), !c.tutorial) << c.hole;
    }
}

// Each rule that starts at a hole, on both sides of where it starts: the tutorial panel (holes 4
// to 8), undo armed after the first stroke (from hole 7) and boosts that cost a token (from hole 9).
TEST(Boosts, RulesAtTheHolesWhereTheyChange) {
    struct Case {
        int hole;
        bool tutorial, undo, costsToken;
    } cases[] = {
        {3, false, false, false}, {4, true, false, false}, {6, true, false, false},
        {7, true, true, false},   {8, true, true, false},  {9, false, true, true},
    };
    for (const Case& c : cases) {
        auto g = TestGame::onCourse(c.hole, kWalls);
        EXPECT_EQ(!g->hole().tutorialPanel.empty(), c.tutorial) << c.hole;
        if (c.tutorial) press(*g, 7);
        g->drag(240, 150, 260, 150, 3);
        ASSERT_TRUE(g->untilRest()) << c.hole;
        g->frames(1);
        EXPECT_EQ(armed(*g, 2), c.undo) << c.hole;
        EXPECT_EQ(g->hole().undoReady, c.undo) << c.hole;
        if (armed(*g, 3)) {  // holes 4, 8 and 9 offer mega
            const int before = g->state().tokens;
            press(*g, 3);
            EXPECT_TRUE(g->hole().megaPowerActive) << c.hole;
            EXPECT_EQ(before - g->state().tokens, c.costsToken ? 1 : 0) << c.hole;
        }
    }
}

TEST(Boosts, TheTutorialPanelHoldsPlayUntilItCloses) {
    auto g = TestGame::onCourse(4, kWalls);
    g->drag(240, 150, 260, 150, 3);
    EXPECT_EQ(g->hole().strokeCount, 0);  // touches do nothing under the panel
    press(*g, 3);
    EXPECT_FALSE(g->hole().megaPowerActive) << "HUD buttons are disabled while the panel shows";
    press(*g, 7);
    EXPECT_TRUE(g->hole().tutorialPanel.empty());
    EXPECT_TRUE(g->scene().play().playHandlersAttached());
    press(*g, 3);
    EXPECT_TRUE(g->hole().megaPowerActive);
    EXPECT_EQ(g->state().tokens, 5);  // free below hole 9
}

TEST(Boosts, TokensOnHoleNineAndLater) {
    auto g = TestGame::onCourse(9, kWalls);
    g->state().tokens = 1;
    press(*g, 3);  // mega: the last token
    EXPECT_TRUE(g->hole().megaPowerActive);
    EXPECT_EQ(g->state().tokens, 0);
    EXPECT_FALSE(armed(*g, 3)) << "locked for the rest of the stroke";
    auto* ones = dynamic_cast<eng::Sprite*>(g->hole().hudDigits.at(16).get());
    ASSERT_TRUE(ones);
    EXPECT_EQ(ones->sequence(), "0");
    EXPECT_EQ(nlohmann::json::parse(test::readFile(g->dataDir() / "saveSettings.json"))["tokens"], 0);
    press(*g, 5);  // swing with no tokens left: nothing
    EXPECT_FALSE(g->hole().swingPowerActive);
}

TEST(Boosts, MegaAndSwingOnOneStrokeCostTwoTokensAndDoubleTheStrike) {
    auto g = TestGame::onCourse(9, kWalls);
    press(*g, 3);
    press(*g, 5);
    HoleState& s = g->hole();
    EXPECT_EQ(g->state().tokens, 3);
    EXPECT_EQ(s.ball.image->sequence(), "ballBoostPowerBall");
    g->drag(240, 150, 250, 150, 2);  // a drag of 10 under swing power
    EXPECT_NEAR(s.ball.body->linearVelocity().x, -200 / (1 + 2.0f / 60), 0.5f);
    ASSERT_TRUE(g->untilRest());
    EXPECT_FALSE(s.megaPowerActive || s.swingPowerActive);
    EXPECT_TRUE(armed(*g, 3) && armed(*g, 5)) << "armed again at rest";
}

TEST(Boosts, UndoTakesStrokesBackAndLocksAfterTheFirst) {
    auto g = TestGame::onCourse(7, kWalls);
    press(*g, 7);  // close the tutorial panel
    HoleState& s = g->hole();
    g->drag(240, 150, 260, 150, 3);
    ASSERT_TRUE(g->untilRest());
    g->frames(1);
    EXPECT_TRUE(s.undoReady);
    EXPECT_TRUE(armed(*g, 2));
    g->drag(240, 150, 220, 150, 3);
    ASSERT_TRUE(g->untilRest());
    const float afterFirst = s.strokeFromX[1];
    press(*g, 2);
    EXPECT_EQ(s.strokeCount, 1);
    EXPECT_FLOAT_EQ(s.ball.body->position().x, afterFirst);
    EXPECT_TRUE(armed(*g, 2));
    press(*g, 2);
    EXPECT_EQ(s.strokeCount, 0);
    EXPECT_FLOAT_EQ(s.ball.body->position().x, 120);  // back on hole 7's start marker
    EXPECT_FLOAT_EQ(s.ball.body->position().y, 218);
    EXPECT_FALSE(s.undoReady);
    EXPECT_FALSE(armed(*g, 2));
    press(*g, 2);
    EXPECT_EQ(s.strokeCount, 0);
    EXPECT_EQ(g->state().tokens, 5);
}

TEST(Boosts, UndoIsNeverArmedBeforeHoleSeven) {
    TestGame g(2);
    for (int i = 0; i < 3; ++i) {
        g.drag(240, 130, 240 + (i % 2 ? -15.0f : 15.0f), 130, 3);
        ASSERT_TRUE(g.untilRest());
    }
    g.frames(2);
    EXPECT_FALSE(g.hole().undoReady);
}

int helpBallCount(TestGame& g) {
    int n = 0;
    for (auto& b : g.hole().helpBalls) n += b.has_value();
    return n;
}

TEST(Preview, HelpBallsFollowTheAimAndGoOnRelease) {
    auto g = TestGame::onCourse(6, kWalls);
    press(*g, 7);
    press(*g, 4);  // sniper power
    HoleState& s = g->hole();
    ASSERT_TRUE(s.sniperPowerActive);
    g->down(240, 150);
    g->move(270, 150);
    g->frames(28);  // 29 frames since the first move: not yet 500 ms
    EXPECT_EQ(helpBallCount(*g), 0);
    g->frames(2);
    ASSERT_EQ(helpBallCount(*g), 1);
    EXPECT_LT(s.helpBalls[0]->body->linearVelocity().x, -250);  // launched like the shot: 300 to the left
    g->frames(30);
    EXPECT_EQ(helpBallCount(*g), 2);
    g->frames(20);  // the first one fades out 800 ms after its launch
    EXPECT_EQ(helpBallCount(*g), 1);
    EXPECT_EQ(s.strokeCount, 0);
    g->up(270, 150);
    EXPECT_EQ(helpBallCount(*g), 0);  // released: all gone
    EXPECT_EQ(s.strokeCount, 1);

    // A quick flick shows none.
    ASSERT_TRUE(g->untilRest());
    g->frames(1);
    press(*g, 4);
    g->drag(240, 150, 260, 150, 5);
    g->frames(40);
    EXPECT_EQ(helpBallCount(*g), 0);
}

TEST(Preview, HelpBallsReachingWaterInTheSameStepAllSink) {
    // A drag shorter than 10 leaves each help ball where it was launched, on the player's ball.
    auto g = TestGame::onCourse(6, kWalls + "water rect 60 -30 100 30\n");
    press(*g, 7);
    press(*g, 4);
    HoleState& s = g->hole();
    g->down(240, 150);
    g->move(245, 150);
    for (int i = 0; i < 70 && helpBallCount(*g) < 2; ++i) g->frames(1);
    ASSERT_EQ(helpBallCount(*g), 2);
    // Both into the pond at once: the next frame's step finds them there together.
    for (auto& b : s.helpBalls)
        if (b) b->body->setPosition(240 + 80, 148);
    g->frames(2);
    EXPECT_EQ(helpBallCount(*g), 0);
    // One more, launched later, sinks on its own as well.
    g->frames(30);
    ASSERT_EQ(helpBallCount(*g), 1);
    for (auto& b : s.helpBalls)
        if (b) b->body->setPosition(240 + 80, 148);
    g->frames(2);
    EXPECT_EQ(helpBallCount(*g), 0);
    g->up(245, 150);
}

TEST(Preview, HelpBallsDropIntoTheHoleButNeverEndIt) {
    // Hole 6: from (100, 98) to the hole at (275, 218), in a plain box.
    auto g = TestGame::onCourse(6, "wall rect -170 -107 170 -100\nwall rect -170 100 170 107\n"
                                   "wall rect -170 -100 -163 100\nwall rect 163 -100 170 100\n");
    press(*g, 7);
    press(*g, 4);
    HoleState& s = g->hole();
    // A shot of 600 straight at the hole (anchor minus release is the shot over 10): it arrives
    // within a preview ball's 800 ms at about 180.
    const float dx = 175, dy = 120, len = std::hypot(dx, dy), k = 60 / len;
    g->down(240, 150);
    g->move(240 - dx * k, 150 - dy * k);
    bool reached = false;
    for (int i = 0; i < 90; ++i) {
        g->frames(1);
        for (auto& b : s.helpBalls)
            if (b && std::hypot(b->image->x - 275, b->image->y - 218) < 3) reached = true;
    }
    EXPECT_TRUE(reached);
    EXPECT_TRUE(g->scene().play().playHandlersAttached());
    EXPECT_FALSE(s.ball.body->isSensor());
    EXPECT_TRUE(s.holeEndPanel.empty());
}

}  // namespace
}  // namespace tov
