// The pause menu of the play scene, through taps on its buttons: the freeze and the resume, the
// press guard while it animates, the switches and the four ways out of the hole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/config.h"
#include "engine/button.h"
#include "menus/main_menu.h"
#include "play/hud.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

constexpr float kPauseX = 480 - 18, kPauseY = 320 - 18;  // the pause button, and resume in its place

eng::Button* pauseButton(TestGame& g, const std::string& id) {
    for (auto& b : g.hole().pauseButtons)
        if (b->id == id) return dynamic_cast<eng::Button*>(b.get());
    return nullptr;
}

eng::Button* hudButton(TestGame& g, HudSlot slot) {
    return dynamic_cast<eng::Button*>(g.hole().hudButtons.at(static_cast<size_t>(slot) - 1).get());
}

std::string imageOf(const eng::Button& b) { return static_cast<const eng::Image&>(*b.children().at(0)).file; }

void tapMenu(TestGame& g, const std::string& id) {
    eng::Button* b = pauseButton(g, id);
    ASSERT_TRUE(b) << id;
    g.tap(b->x, b->y);
}

// Pauses and waits for the menu to be open.
void openMenu(TestGame& g) {
    g.tap(kPauseX, kPauseY);
    g.frames(12);
    ASSERT_TRUE(g.hole().gamePaused);
}

TEST(PauseMenu, FreezesARollingBallAndLetsItRollOnWithTheSameVelocity) {
    TestGame g(1);
    HoleState& s = g.hole();
    // Something of the hole that moves by tween, like a moving wall.
    auto wall = eng::make<eng::Circle>(2.0f);
    s.courseLayer->insert(wall);
    eng::TweenDef shuttle;
    shuttle.to.x = 400;
    shuttle.time = 4000;
    shuttle.tag = "game";
    g.engine().tweens().to(wall, shuttle);

    g.drag(240, 150, 220, 150, 4);
    g.frames(10);
    ASSERT_TRUE(s.shotInProgress);
    g.down(kPauseX, kPauseY);
    const eng::Vec2 at = s.ball.body->position(), v = s.ball.body->linearVelocity();
    const float wallAt = wall->x;
    g.up(kPauseX, kPauseY);
    EXPECT_FALSE(s.pauseReady);
    EXPECT_FALSE(g.scene().play().playHandlersAttached());
    for (auto& b : s.hudButtons) {
        if (auto* button = dynamic_cast<eng::Button*>(b.get())) {
            EXPECT_FALSE(button->enabled()) << button->id;
        }
    }
    EXPECT_FALSE(hudButton(g, HudSlot::Pause)->isVisible);

    // A second press while the menu opens does nothing: it is still opening, then open.
    g.tap(kPauseX, kPauseY);
    EXPECT_FALSE(s.gamePaused);
    g.frames(10);
    EXPECT_TRUE(s.gamePaused);
    EXPECT_TRUE(s.pauseReady);
    ASSERT_EQ(s.pauseButtons.size(), 7u);
    for (auto& b : s.pauseButtons) {
        EXPECT_FLOAT_EQ(b->xScale, 0.5f);
        EXPECT_TRUE(dynamic_cast<eng::Button*>(b.get())->enabled());
    }
    EXPECT_FLOAT_EQ(s.pauseOverlay.at(0)->alpha, 0.5f);
    EXPECT_FLOAT_EQ(hudButton(g, HudSlot::MegaPower)->alpha, 0.5f);
    g.frames(60);
    EXPECT_EQ(s.ball.body->position().x, at.x);
    EXPECT_FLOAT_EQ(wall->x, wallAt);

    // Resume: the hole's tweens run on at once, the ball only once the menu has closed.
    tapMenu(g, "pauseButton");
    EXPECT_GT(wall->x, wallAt);
    EXPECT_EQ(s.ball.body->position().x, at.x);
    g.tap(kPauseX, kPauseY);  // ignored while it closes
    g.frames(8);
    EXPECT_EQ(s.ball.body->position().x, at.x);
    EXPECT_TRUE(s.gamePaused);
    for (int i = 0; i < 5 && s.gamePaused; ++i) g.frames(1);
    EXPECT_FALSE(s.gamePaused);
    EXPECT_TRUE(s.pauseReady);
    EXPECT_TRUE(s.pauseButtons.empty());
    EXPECT_TRUE(s.pauseOverlay.empty());
    EXPECT_TRUE(hudButton(g, HudSlot::Pause)->isVisible);
    EXPECT_TRUE(hudButton(g, HudSlot::Pause)->enabled());
    EXPECT_TRUE(g.scene().play().playHandlersAttached());
    EXPECT_FLOAT_EQ(hudButton(g, HudSlot::MegaPower)->alpha, 1);

    // The ball took one step since the menu closed: where the same stroke, never paused, is one
    // frame after the moment of the pause.
    TestGame same(1);
    same.drag(240, 150, 220, 150, 4);
    same.frames(11);
    ASSERT_EQ(same.hole().ball.body->position().x, at.x);
    same.frames(1);
    EXPECT_NEAR(s.ball.body->position().x, same.hole().ball.body->position().x, 1e-3);
    EXPECT_NEAR(s.ball.body->linearVelocity().x, same.hole().ball.body->linearVelocity().x, 1e-3);
    EXPECT_GT(s.ball.body->linearVelocity().x, 0.9f * v.x);
}

// Hole 18's first stroke (from its stored solution) runs down a pipe; paused at frame `pauseAt`
// (none: never), what the ball did: the speeds the drain kept and where the stroke ended.
std::vector<nlohmann::json> firstStrokeOnHole18(std::optional<int64_t> pauseAt) {
    TestGame g(18);
    g.drag(240, 160, 193.69f, 200.62f, 4);
    if (pauseAt) {
        while (g.engine().frame() < *pauseAt - 2) g.frames(1);
        openMenu(g);  // the press takes effect in frame pauseAt
        g.frames(30);
        tapMenu(g, "pauseButton");
        g.frames(15);
        EXPECT_FALSE(g.hole().gamePaused);
    }
    EXPECT_TRUE(g.untilRest());
    g.frames(1);  // the stop is told in the frame after it
    std::vector<nlohmann::json> out;
    for (auto& e : g.trace()) {
        if (e["event"] != "drainEntered" && e["event"] != "ballAtRest") continue;
        e.erase("frame");
        out.push_back(e);
    }
    return out;
}

TEST(PauseMenu, APauseChangesNothingOfTheRoll) {
    const auto unpaused = firstStrokeOnHole18(std::nullopt);
    ASSERT_GE(unpaused.size(), 2u);
    ASSERT_EQ(unpaused[0]["event"], "drainEntered");
    ASSERT_GT(unpaused[0]["kx"].get<float>(), 200);  // it enters the drain at pace
    // The frame whose physics step finds the ball at the drain, and a few before it.
    int64_t reaches = 0;
    {
        TestGame g(18);
        g.drag(240, 160, 193.69f, 200.62f, 4);
        while (!g.hole().drainTransit && g.engine().frame() < 600) g.frames(1);
        reaches = g.engine().frame();
    }
    for (int64_t at = reaches - 3; at <= reaches; ++at) {
        const auto paused = firstStrokeOnHole18(at);
        ASSERT_EQ(paused.size(), unpaused.size()) << "paused in frame " << at;
        for (size_t i = 0; i < paused.size(); ++i) EXPECT_EQ(paused[i], unpaused[i]) << "paused in frame " << at;
    }
}

TEST(PauseMenu, AfterTheFirstStrokeUndoWaitsForTheNextStrokeToEnd) {
    TestGame g(1);
    g.drag(240, 150, 230, 150, 4);
    ASSERT_TRUE(g.untilRest());
    ASSERT_EQ(g.hole().strokeCount, 1);
    openMenu(g);
    tapMenu(g, "pauseButton");
    g.frames(15);
    EXPECT_FALSE(hudButton(g, HudSlot::Undo)->enabled());
    EXPECT_TRUE(hudButton(g, HudSlot::SwingPower)->enabled());
    g.drag(240, 150, 230, 150, 4);
    ASSERT_TRUE(g.untilRest());
    EXPECT_TRUE(hudButton(g, HudSlot::Undo)->enabled());
    // From the second stroke on, resume enables undo with the rest.
    openMenu(g);
    tapMenu(g, "pauseButton");
    g.frames(15);
    EXPECT_TRUE(hudButton(g, HudSlot::Undo)->enabled());
}

TEST(PauseMenu, TheSwitchesFlipAndSaveAndOpeningTheMenuIsASavePoint) {
    TestGame g(1);
    const auto saved = [&] { return nlohmann::json::parse(test::readFile(g.dataDir() / "saveSettings.json")); };
    g.state().tokens = 3;  // changed in memory only
    openMenu(g);
    EXPECT_EQ(saved()["tokens"], 3);

    tapMenu(g, "soundButton");
    EXPECT_FALSE(g.state().sound);
    EXPECT_EQ(saved()["sound"], false);
    ASSERT_TRUE(pauseButton(g, "soundButton"));
    EXPECT_EQ(g.hole().pauseButtons[0]->id, "soundButton");  // the same slot
    EXPECT_EQ(imageOf(*pauseButton(g, "soundButton")), "soundOff.png");
    EXPECT_TRUE(pauseButton(g, "soundButton")->enabled());

    auto musicPlays = [&] {
        int n = 0;
        for (const auto& p : g.engine().audio().played()) n += p.name == "bgMusic";
        return n;
    };
    const int before = musicPlays();
    tapMenu(g, "musicButton");
    EXPECT_FALSE(g.state().music);
    EXPECT_FALSE(g.engine().audio().isPlaying(1));
    EXPECT_EQ(imageOf(*pauseButton(g, "musicButton")), "musicOff.png");
    tapMenu(g, "musicButton");
    EXPECT_TRUE(g.state().music);
    EXPECT_EQ(musicPlays(), before + 1);
    EXPECT_EQ(saved()["music"], true);

    // With the sound off, strokes are silent for the rest of the hole.
    tapMenu(g, "pauseButton");
    g.frames(15);
    const size_t plays = g.engine().audio().played().size();
    g.drag(240, 150, 230, 150, 4);
    ASSERT_TRUE(g.untilRest());
    EXPECT_EQ(g.engine().audio().played().size(), plays);
}

TEST(PauseMenu, EveryWayOutLeadsWhereItSaysAndAbandonsTheHole) {
    struct Case {
        const char* id;
        const char* scene;
        const char* screen;  // the menu screen, when the menus open
        bool achievements;
    };
    for (const Case& c : {Case{"restartButton", config::kGameScene, "", false},
                          Case{"listButton", config::kMenuScene, "levelSelect", false},
                          Case{"mainMenuBack", config::kMenuScene, "menu", false},
                          Case{"achievements", config::kMenuScene, "backToLevelSelect", true}}) {
        TestGame g(1);
        g.drag(240, 150, 230, 150, 4);
        ASSERT_TRUE(g.untilRest());
        openMenu(g);
        tapMenu(g, c.id);
        for (int i = 0; i < 60 && (g.sceneName() != c.scene || g.engine().scenes().inTransition()); ++i) g.frames(1);
        g.frames(30);
        ASSERT_EQ(g.sceneName(), c.scene) << c.id;
        EXPECT_EQ(g.engine().scenes().existing(), std::vector<std::string>{c.scene}) << c.id;
        EXPECT_EQ(g.state().hole(1).highScore, 8) << c.id;
        EXPECT_FALSE(g.state().fromGame);
        EXPECT_FALSE(g.state().toAch);
        if (std::string(c.scene) == config::kGameScene) {
            EXPECT_EQ(g.hole().strokeCount, 0);
            EXPECT_FALSE(g.hole().gamePaused);
            EXPECT_TRUE(g.hole().pauseReady);
            EXPECT_TRUE(g.scene().play().playHandlersAttached());
            continue;
        }
        Menu& m = dynamic_cast<MainMenu&>(*g.engine().scenes().current()).menu();
        EXPECT_EQ(screenName(m.menuScreen), c.screen) << c.id;
        EXPECT_EQ(m.onAchievementsScreen, c.achievements) << c.id;
        for (auto& b : m.menuButtons) EXPECT_TRUE(b->enabled()) << c.id << ": " << b->id;  // tweens run again
        if (c.achievements) {
            for (auto& b : m.menuButtons)
                if (b->id == "backButton") g.tap(b->x, b->y);
            g.frames(30);
            EXPECT_EQ(screenName(m.menuScreen), "levelSelect");
            EXPECT_EQ(m.tilesFile, "background1.png");
        }
    }
}

}  // namespace
}  // namespace tov
