// The desktop edition through the real game, headless: the game's own alerts answered by keys and
// mouse, keyboard play, the layout after the screen changes size, the window settings file, and
// the feedback at the end of a hole.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/script.h"
#include "engine/window_settings.h"
#include "play/keyboard_aim.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

void press(TestGame& g, const std::string& key, bool shift = false) {
    g.engine().injectKey(key, eng::KeyPhase::Down, shift);
    g.engine().injectKey(key, eng::KeyPhase::Up, shift);
    g.frames(1);
}

std::shared_ptr<eng::Button> alertButton(TestGame& g, int n) {
    const eng::AlertView* view = g.engine().alertView();
    if (!view || n < 1 || n > static_cast<int>(view->buttons().size())) return nullptr;
    return view->buttons()[n - 1];
}

TEST(DesktopAlerts, QuitIsAnsweredByTheKeysOrTheMouse) {
    struct Case {
        const char* how;
        bool quits;
    } cases[] = {{"enter", true}, {"back", false}, {"click yes", true}, {"click no", false}};
    for (const Case& c : cases) {
        TestGame g(1);
        g.frames(5);
        press(g, "back");
        ASSERT_TRUE(g.engine().alertOpen()) << c.how;
        ASSERT_EQ(g.trace("alertOpened").back()["title"], "Quit?");
        // Drawn on top of the stage, with the two buttons in the caller's order.
        ASSERT_EQ(g.engine().stage().children().back(), g.engine().alertView()->view());
        ASSERT_TRUE(alertButton(g, 2));
        EXPECT_LT(alertButton(g, 1)->worldTransform().apply({0, 0}).x, alertButton(g, 2)->worldTransform().apply({0, 0}).x);
        const std::string how = c.how;
        if (how.rfind("click", 0) == 0) {
            const auto b = alertButton(g, how == "click yes" ? 1 : 2);
            const eng::Vec2 at = b->worldTransform().apply({0, 0});
            g.tap(at.x, at.y);
            g.frames(1);
        } else {
            press(g, how);
        }
        EXPECT_FALSE(g.engine().alertOpen()) << c.how;
        EXPECT_EQ(g.engine().exiting(), c.quits) << c.how;
        EXPECT_FALSE(g.engine().alertView());
    }
}

TEST(DesktopAlerts, NothingUnderTheAlertTakesATouchOrAKey) {
    TestGame g(1);
    g.frames(5);
    press(g, "back");
    ASSERT_TRUE(g.engine().alertOpen());
    g.drag(300, 150, 250, 170, 5);  // would strike
    press(g, "space");
    press(g, "right");
    press(g, "space");
    press(g, "p");
    EXPECT_TRUE(g.trace("strokePlayed").empty());
    EXPECT_TRUE(g.trace("gamePaused").empty());
    // A press that begins beside the buttons and ends on one presses nothing.
    const eng::Vec2 no = alertButton(g, 2)->worldTransform().apply({0, 0});
    g.down(no.x, no.y - 60);
    g.up(no.x, no.y);
    g.frames(1);
    EXPECT_TRUE(g.engine().alertOpen());
}

TEST(DesktopAlerts, TheMessageFitsItsPanel) {
    TestGame g(1);
    g.frames(2);
    g.engine().showAlert("Fail", "User is not logged into Game Center", {"OK"}, [](int) {});
    const eng::AlertView* view = g.engine().alertView();
    ASSERT_TRUE(view);
    const std::string font = g.engine().options().fonts.begin()->first;
    for (const auto& child : view->view()->children()) {
        if (auto* t = dynamic_cast<eng::Text*>(child.get())) {
            EXPECT_LE(g.engine().textWidth(font, t->size, t->text), view->panelWidth() - 2 * 18) << t->text;
        }
    }
    press(g, "enter");
    EXPECT_FALSE(g.engine().alertOpen());
}

float towardsCup(TestGame& g) {
    const eng::Vec2 ball = g.hole().ball.body->position();
    return std::round(std::atan2(g.hole().hole->y - ball.y, g.hole().hole->x - ball.x) * 180 / 3.14159265f);
}

TEST(KeyboardPlay, TheAimStartsTowardsTheCupAndStepsByADegreeAndAUnit) {
    TestGame g(1);
    g.frames(30);
    KeyboardAim& aim = g.scene().keyboardAim();
    press(g, "space");  // shows the aim, strikes nothing
    ASSERT_TRUE(aim.aiming());
    EXPECT_TRUE(g.trace("strokePlayed").empty());
    EXPECT_FLOAT_EQ(aim.angle(), std::fmod(towardsCup(g) + 360, 360));
    EXPECT_FLOAT_EQ(aim.power(), KeyboardAim::kStartPower);
    const float start = aim.angle();
    press(g, "right");
    press(g, "right");
    press(g, "left", true);
    EXPECT_FLOAT_EQ(aim.angle(), std::fmod(start + 2 - 10 + 360, 360));
    press(g, "up");
    press(g, "down", true);
    EXPECT_FLOAT_EQ(aim.power(), KeyboardAim::kStartPower + 1 - 5);
    // The same drawing as a drag: line, tip and circle at the shot's length.
    ASSERT_TRUE(g.hole().powerCircle);
    EXPECT_FLOAT_EQ(g.hole().powerCircle->radius, aim.power());
    // The power stays between the dead zone and the longest drag.
    for (int i = 0; i < 20; ++i) press(g, "up", true);
    EXPECT_FLOAT_EQ(aim.power(), 70);
    for (int i = 0; i < 20; ++i) press(g, "down", true);
    EXPECT_FLOAT_EQ(aim.power(), 10);
}

TEST(KeyboardPlay, AStrokeByKeysIsAStrokeLikeAnyOther) {
    TestGame g(1);
    g.frames(30);
    press(g, "right");  // starts the aim (and turns it a degree)
    for (int i = 0; i < 5; ++i) press(g, "up");
    KeyboardAim& aim = g.scene().keyboardAim();
    const float a = aim.angle() * 3.14159265f / 180, p = aim.power();
    press(g, "enter");
    const auto strokes = g.trace("strokePlayed");
    ASSERT_EQ(strokes.size(), 1u);
    // Ten times the shot vector, as a release of the same drag.
    EXPECT_NEAR(strokes[0]["vx"].get<float>(), 10 * p * std::cos(a), 1e-3);
    EXPECT_NEAR(strokes[0]["vy"].get<float>(), 10 * p * std::sin(a), 1e-3);
    EXPECT_EQ(g.hole().strokeCount, 1);
    EXPECT_FALSE(g.hole().aimTouchHeld);
    // No aim while the ball rolls.
    press(g, "left");
    EXPECT_FALSE(aim.aiming());
    ASSERT_TRUE(g.untilRest());
}

TEST(KeyboardPlay, AFingerCannotReleaseTheKeysAim) {
    TestGame g(1);
    g.frames(30);
    press(g, "up");
    g.drag(300, 150, 250, 170, 5);
    EXPECT_TRUE(g.trace("strokePlayed").empty());
    EXPECT_TRUE(g.scene().keyboardAim().aiming());
}

TEST(KeyboardPlay, PPausesAndResumes) {
    TestGame g(1);
    g.frames(30);
    press(g, "up");  // an aim held by the keys is put down by the pause
    ASSERT_TRUE(g.hole().powerCircle);
    press(g, "p");
    g.frames(60);
    EXPECT_TRUE(g.hole().gamePaused);
    EXPECT_FALSE(g.hole().powerCircle);
    EXPECT_FALSE(g.hole().aimTouchHeld);
    press(g, "right");  // the keys do not aim under the menu
    EXPECT_FALSE(g.scene().keyboardAim().aiming());
    press(g, "p");
    g.frames(60);
    EXPECT_FALSE(g.hole().gamePaused);
}

TEST(KeyboardPlay, ScriptsPressThePlayKeys) {
    for (const char* k : {"left", "right", "up", "down", "space", "enter", "p", "back"})
        EXPECT_NO_THROW(eng::parseScript(std::string("key ") + k)) << k;
    EXPECT_THROW(eng::parseScript("key shift"), eng::ScriptError);
    EXPECT_THROW(eng::parseScript("key"), eng::ScriptError);
}

// Every button that shows lies whole inside the visible screen.
void expectButtonsInside(TestGame& g, const std::string& where) {
    const eng::Screen& sc = g.engine().screen();
    for (const auto& b : eng::visibleButtons(std::static_pointer_cast<eng::Group>(g.engine().stage().shared_from_this()))) {
        const eng::Affine m = b->worldTransform();
        const eng::Vec2 lo = m.apply({-b->width() / 2, -b->height() / 2}), hi = m.apply({b->width() / 2, b->height() / 2});
        EXPECT_GE(lo.x, sc.screenLeft() - 0.01f) << b->id << " " << where;
        EXPECT_LE(hi.x, sc.screenRight() + 0.01f) << b->id << " " << where;
        EXPECT_GE(lo.y, sc.screenTop() - 0.01f) << b->id << " " << where;
        EXPECT_LE(hi.y, sc.screenBottom() + 0.01f) << b->id << " " << where;
    }
}

TEST(ScreenSize, TheHudAndThePauseMenuFollowAResize) {
    TestGame g(12, 1200, 600);
    g.frames(10);
    const eng::Vec2 pauseBefore{g.hole().hudButtons[0]->x, g.hole().hudButtons[0]->y};
    for (auto [w, h] : {std::pair{960, 640}, {600, 600}, {1200, 480}, {1920, 1080}}) {
        g.engine().resizeScreen(w, h);
        g.frames(1);
        expectButtonsInside(g, std::to_string(w) + "x" + std::to_string(h));
        const eng::Screen& sc = g.engine().screen();
        // The pause button keeps its corner: 50 units in from the right and bottom edges.
        EXPECT_NEAR(g.hole().hudButtons[0]->x, sc.screenRight() - 50 + 32, 0.01);
        EXPECT_NEAR(g.hole().hudButtons[0]->y, sc.screenBottom() - 50 + 32, 0.01);
    }
    EXPECT_NE(pauseBefore.x, g.hole().hudButtons[0]->x);
    EXPECT_EQ(g.trace("screenResized").size(), 4u);
    // The pause menu, opened at one size, follows to another.
    g.tap(g.hole().hudButtons[0]->x, g.hole().hudButtons[0]->y);
    g.frames(60);
    ASSERT_TRUE(g.hole().gamePaused);
    g.engine().resizeScreen(640, 640);
    g.frames(1);
    expectButtonsInside(g, "paused at 640x640");
}

TEST(ScreenSize, TheMenusFollowAResize) {
    TestGame g(1);
    g.frames(5);
    g.engine().scenes().gotoScene("mainMenu");
    g.frames(120);
    ASSERT_EQ(g.sceneName(), "mainMenu");
    g.engine().resizeScreen(1200, 500);
    g.frames(1);
    // The social tab peeks from below the edge on purpose; the rest stands inside.
    const eng::Screen& sc = g.engine().screen();
    for (const auto& b : eng::visibleButtons(std::static_pointer_cast<eng::Group>(g.engine().stage().shared_from_this()))) {
        if (b->id == "socialButton") {
            EXPECT_LT(b->worldTransform().apply({0, -b->height() / 2}).y, sc.screenBottom());
            continue;
        }
        const eng::Vec2 c = b->worldTransform().apply({0, 0});
        EXPECT_GT(c.x, sc.screenLeft()) << b->id;
        EXPECT_LT(c.x, sc.screenRight()) << b->id;
        EXPECT_LT(c.y, sc.screenBottom()) << b->id;
    }
}

TEST(WindowSettings, FullscreenIsKeptInAFileOfItsOwn) {
    test::TempDir dir("window-settings");
    EXPECT_FALSE(eng::WindowSettings::load(dir.path()).fullscreen);  // no file yet
    eng::WindowSettings on;
    on.fullscreen = true;
    ASSERT_TRUE(on.save(dir.path()));
    EXPECT_TRUE(eng::WindowSettings::load(dir.path()).fullscreen);
    // A file that cannot be read gives the defaults, and the next save puts it right.
    for (const char* bad : {"{", "[]", "{\"fullscreen\": 1}", ""}) {
        test::writeFile(dir.path() / eng::WindowSettings::kFileName, bad);
        EXPECT_FALSE(eng::WindowSettings::load(dir.path()).fullscreen) << bad;
    }
    ASSERT_TRUE(on.save(dir.path()));
    EXPECT_TRUE(eng::WindowSettings::load(dir.path()).fullscreen);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "windowSettings.json.tmp"));
}

// Hole 1 holed in one by its stored stroke.
void holeInOne(TestGame& g) {
    g.frames(2);
    g.drag(240, 160, 189, 160, 4);
    g.frames(200);
}

TEST(HoleEnd, ANewBestShowsOnTheScoreLineAndAnAchievementIsAnnounced) {
    TestGame g(1);
    for (int h = 2; h <= 18; ++h) g.state().hole(h).stars = 3;  // hole 1 completes the cup
    holeInOne(g);
    ASSERT_EQ(g.trace("holeEnded").size(), 1u);
    ASSERT_EQ(g.trace("holeEnded")[0]["stars"], 3);
    auto* best = dynamic_cast<eng::Sprite*>(g.hole().hudDigits[9].get());
    ASSERT_TRUE(best);
    EXPECT_EQ(best->sequence(), "1");
    const auto shown = g.trace("achievementShown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["achievement"], 1);
    EXPECT_EQ(shown[0]["title"], "Beginner Master");
    g.engine().screenshot(g.dataDir() / "notice.png");
    if (const char* keep = std::getenv("TOVARIN_KEEP_PICTURES"))
        std::filesystem::copy_file(g.dataDir() / "notice.png", std::filesystem::path(keep) / "achievement-notice.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST(HoleEnd, TheTryAgainButtonsAreCentred) {
    TestGame g(1);
    g.frames(2);
    for (int i = 0; i < 7; ++i) {
        g.drag(240, 160, 240, 171, 4);  // gentle strokes into the top wall
        ASSERT_TRUE(g.untilRest());
    }
    g.frames(60);
    ASSERT_TRUE(g.hole().outOfStrokes);
    const auto& buttons = g.hole().holeEndButtons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FLOAT_EQ((buttons[0]->x + buttons[1]->x) / 2, 240);
}

// WCAG's contrast of two opaque colours.
double contrast(eng::Color a, eng::Color b) {
    auto lum = [](eng::Color c) {
        auto ch = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b);
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TutorialPanels, EveryWordReadsAgainstThePanel) {
    for (int hole = 4; hole <= 8; ++hole) {
        TestGame g(hole);
        g.frames(2);
        const auto& pieces = g.hole().tutorialPanel;
        ASSERT_FALSE(pieces.empty());
        auto* panel = dynamic_cast<eng::RoundedRect*>(pieces[0].get());
        ASSERT_TRUE(panel);
        int words = 0;
        for (const auto& p : pieces)
            if (auto* t = dynamic_cast<eng::Text*>(p.get())) {
                ++words;
                EXPECT_GE(contrast(t->color, panel->fill.color), 4.5) << "hole " << hole << ": " << t->text;
            }
        EXPECT_GE(words, 2) << hole;
    }
}

}  // namespace
}  // namespace tov
