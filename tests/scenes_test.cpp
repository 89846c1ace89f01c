// The scene flow: the splash, the relaunch scene and the way back to the menus after a cup's
// last hole.
#include <gtest/gtest.h>

#include "app/config.h"
#include "engine/button.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TempDir;
using test::TestGame;

TEST(Scenes, TheSplashShowsForAboutASecondThenTheMusicAndTheMenuFadeBegin) {
    TempDir dir("splash");
    Options o;
    o.headless = true;
    o.dataDir = dir.path();
    Tovarin game(engineOptions(o, std::filesystem::path(TOVARIN_ASSETS_DIR)));
    eng::Engine& e = game.engine();
    EXPECT_EQ(e.scenes().currentName(), config::kSplashScene);
    EXPECT_FLOAT_EQ(e.backgroundColor().r, 1);  // the logo on white
    std::int64_t menuAt = -1;
    for (int i = 0; i < 120 && menuAt < 0; ++i) {
        e.step();
        if (e.scenes().currentName() == config::kMenuScene) menuAt = e.frame();
    }
    EXPECT_EQ(menuAt, 72);  // 1200 ms
    ASSERT_FALSE(e.audio().played().empty());
    EXPECT_EQ(e.audio().played()[0].name, "bgMusic");
    EXPECT_EQ(e.audio().played()[0].channel, 1);
    EXPECT_EQ(e.audio().played()[0].loops, -1);
    EXPECT_EQ(e.audio().played()[0].frame, 72);  // as the fade begins
    for (int i = 0; i < 30; ++i) e.step();
    EXPECT_EQ(e.scenes().existing(), std::vector<std::string>{config::kMenuScene});
}

eng::Button* panelButton(TestGame& g, const std::string& id) {
    for (auto& b : g.hole().holeEndButtons)
        if (b->id == id) return dynamic_cast<eng::Button*>(b.get());
    return nullptr;
}

TEST(Scenes, NextAfterACupsLastHoleOpensTheMenusAndTheMusicPlaysOn) {
    auto g = TestGame::onCourse(18, test::kHoleOneWalls);  // start (100, 148), hole (380, 148)
    g->drag(240, 150, 172, 150, 4);                        // 680 units a second straight at the hole
    for (int i = 0; i < 200 && !(panelButton(*g, "nextRound") && panelButton(*g, "nextRound")->enabled()); ++i)
        g->frames(1);
    ASSERT_TRUE(panelButton(*g, "nextRound"));
    g->tap(245 + 32, 212 + 32);
    g->frames(20);
    EXPECT_EQ(g->sceneName(), config::kMenuScene);
    EXPECT_EQ(g->state().level, 18);
    int music = 0;
    for (const auto& p : g->engine().audio().played()) music += p.name == "bgMusic";
    EXPECT_EQ(music, 1);  // loaded once, never restarted by a scene change
}

// A hole whose course is missing from the game's files goes back to the grid of that hole's cup,
// never to the title, and marks a headless run failed.
TEST(Scenes, AHoleWithoutACourseGoesBackToItsGridAndFailsTheRun) {
    testing::internal::CaptureStdout();
    auto g = TestGame::withoutCourse(108);
    g->frames(60);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Hole 108 has no course yet"), std::string::npos) << out;
    EXPECT_EQ(g->engine().exitCode(), 3);
    std::vector<std::string> scenes, screens;
    for (const auto& e : g->trace("sceneShown")) scenes.push_back(e["scene"]);
    for (const auto& e : g->trace("menuScreen")) screens.push_back(e["screen"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"game", "mainMenu"}));
    EXPECT_EQ(screens, (std::vector<std::string>{"levelSelect"}));
    EXPECT_EQ(g->state().cupSelected, 6);
    EXPECT_EQ(g->state().seasonSelected, 2);
}

TEST(Scenes, ARestartFromThePanelIsAFreshEntryOfTheHole) {
    TestGame g(2);
    for (int i = 0; i < 7; ++i) {
        g.drag(240, 130, 240 + (i % 2 ? -12.0f : 12.0f), 130, 3);
        ASSERT_TRUE(g.untilRest());
    }
    g.frames(50);
    g.tap(226.5f + 32, 212 + 32);  // replay, the second of the two centred buttons
    for (int i = 0; i < 30 && g.sceneName() != "game"; ++i) g.frames(1);
    g.frames(5);
    HoleState& s = g.hole();
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.strokeCount, 0);
    EXPECT_FALSE(s.outOfStrokes);
    EXPECT_TRUE(s.ballReady);
    EXPECT_TRUE(s.holeEndPanel.empty());
    EXPECT_FLOAT_EQ(s.ball.body->position().x, 115);
    EXPECT_FLOAT_EQ(s.ball.body->position().y, 100);
    EXPECT_TRUE(g.scene().play().playHandlersAttached());
    EXPECT_EQ(g.engine().scenes().existing(), std::vector<std::string>{"game"});
}

}  // namespace
}  // namespace tov
