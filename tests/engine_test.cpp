// The engine layer: frame clock of delayed calls and tweens, scene lifecycle, physics contacts,
// screen letterboxing.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/engine.h"

namespace eng {
namespace {

// Steps a headless engine by hand and checks what its timers, tweens, scenes, physics and screen
// scaling have done after a known number of frames. One step() stands for a sixtieth of a second,
// so the tests turn milliseconds into step counts and don't wait for real time. Callbacks write
// into locals captured by reference, which the test reads after stepping. Apart from the screen
// test, which needs no engine, each test builds its own from these options, so no clock, tween or
// scene carries over from one test to another.
EngineOptions headless() {
    EngineOptions o;
    o.headless = true;
    o.dataDir = std::filesystem::temp_directory_path() / "tovarin-engine-test";
    return o;
}

TEST(Timers, ShortDelaysCompleteAtTheNextFrameAndRepeatsCount) {
    Engine e(headless());
    std::vector<std::int64_t> fired, repeated;
    int endless = 0;
    // 2 ms is shorter than a frame of about 16.7 ms, so the call waits for the first step and sees
    // frame 1.
    e.timers().performWithDelay(2, [&] { fired.push_back(e.frame()); });
    e.timers().performWithDelay(100, [&] { repeated.push_back(e.frame()); }, 3);
    // A count of 0 repeats until cancelled, so the id is kept. 50 ms is 3 frames, which makes 20
    // calls in the 60 steps below.
    const TimerId forever = e.timers().performWithDelay(50, [&] { ++endless; }, 0);
    for (int i = 0; i < 60; ++i) e.step();
    EXPECT_EQ(fired, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(repeated, (std::vector<std::int64_t>{6, 12, 18}));  // 100 ms is 6 frames
    EXPECT_EQ(endless, 20);                                        // every 50 ms for one second
    e.timers().cancel(forever);
    for (int i = 0; i < 10; ++i) e.step();
    EXPECT_EQ(endless, 20);
}

TEST(Timers, ACallbackMayCancelAndStartOthers) {
    Engine e(headless());
    int a = 0, b = 0;
    // Captured by reference and filled in only after the first call is set up. The callback reads
    // it when it fires, and by then it holds the real id.
    TimerId second = 0;
    e.timers().performWithDelay(10, [&] {
        ++a;
        e.timers().cancel(second);
        e.timers().performWithDelay(10, [&] { ++b; });
    });
    // Due in the same frame as the first call but started after it. The cancel must therefore work
    // on a call that is already due, while the timers are being run.
    second = e.timers().performWithDelay(10, [&] { ADD_FAILURE() << "cancelled call ran"; });
    for (int i = 0; i < 5; ++i) e.step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(Tweens, MoveOverTheirTimeThenComplete) {
    Engine e(headless());
    auto obj = make<Circle>(1.0f);
    bool done = false;
    TweenDef d;
    d.to.x = 60;
    d.to.alpha = 0;
    d.time = 1000;
    d.onComplete = [&] { done = true; };
    e.tweens().to(obj, d);
    // 30 frames are 500 ms, half of the tween's time: x is halfway from 0 to 60 and alpha halfway
    // from 1 to 0.
    for (int i = 0; i < 30; ++i) e.step();
    EXPECT_NEAR(obj->x, 30, 1e-3);
    EXPECT_NEAR(obj->alpha, 0.5f, 1e-3);
    EXPECT_FALSE(done);
    for (int i = 0; i < 30; ++i) e.step();
    EXPECT_FLOAT_EQ(obj->x, 60);
    EXPECT_TRUE(done);
}

TEST(Tweens, OneMillisecondTweensEndNextFrameAndChain) {
    Engine e(headless());
    auto obj = make<Circle>(1.0f);
    std::vector<std::int64_t> ends;
    // A std::function because the callback has to name itself to start the next tween. It refers
    // to this local, which must live until the last tween has ended.
    std::function<void()> again = [&] {
        ends.push_back(e.frame());
        if (ends.size() < 3) e.tweens().to(obj, {{}, 1, 0, Easing::Linear, "joint", again});
    };
    e.tweens().to(obj, {{}, 1, 0, Easing::Linear, "joint", again});
    // Three steps would be enough. The other three would show a fourth tween, and two ends in one
    // frame would show as a repeated number in the list.
    for (int i = 0; i < 6; ++i) e.step();
    EXPECT_EQ(ends, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(Tweens, CancelByTagPauseAndResume) {
    Engine e(headless());
    auto a = make<Circle>(1.0f), b = make<Circle>(1.0f);
    e.tweens().to(a, {{.x = 100}, 100, 0, Easing::Linear, "game", nullptr});
    e.tweens().to(b, {{.x = 100}, 100, 0, Easing::Linear, "menu", nullptr});
    // One frame of a 100 ms tween over 100 units moves each object about 16.7. A second frame
    // would bring it to about 33, so the bounds of 20 below prove that neither went on.
    e.step();
    e.tweens().cancelTag("game");
    e.tweens().pauseAll();
    auto late = make<Circle>(1.0f);  // started while the others are paused: it runs
    e.tweens().to(late, {{.x = 100}, 100, 0, Easing::Linear, "", nullptr});
    for (int i = 0; i < 10; ++i) e.step();
    EXPECT_FLOAT_EQ(late->x, 100);
    const float pausedAt = b->x;
    e.tweens().resumeAll();
    // About 83 ms of b's tween are left, which is 5 frames, so 10 are enough to finish it.
    for (int i = 0; i < 10; ++i) e.step();
    EXPECT_LT(a->x, 20);           // stopped where it was cancelled
    EXPECT_GT(pausedAt, 0);
    EXPECT_LT(pausedAt, 20);       // did not move while paused
    EXPECT_FLOAT_EQ(b->x, 100);    // and finished after the resume
    // A tween whose object was removed lets go of it.
    auto c = make<Circle>(1.0f);
    e.tweens().to(c, {{.x = 100}, 100, 0, Easing::Linear, "", [] { ADD_FAILURE(); }});
    // Removed before the first step, so the tween never gets to its end and its completion
    // callback must stay silent.
    c->removeSelf();
    for (int i = 0; i < 10; ++i) e.step();
}

// Writes each lifecycle call into a log shared by several scenes, so the order between scenes can
// be checked as well as the order within one. The log is borrowed, not owned.
struct Recorder : Scene {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void create() override { log->push_back(tag + " create"); }
    void show(Phase p) override { log->push_back(tag + (p == Phase::Will ? " show will" : " show did")); }
    void hide(Phase p) override { log->push_back(tag + (p == Phase::Will ? " hide will" : " hide did")); }
    void destroy() override { log->push_back(tag + " destroy"); }
};

// A scene that shows one image.
struct Showing : Scene {
    // The parameter hides the member of the same name: the initializer moves from the parameter
    // into the member.
    explicit Showing(std::string file) : file(std::move(file)) {}
    void create() override { view()->insert(std::make_shared<Image>(file, 32, 32)); }
    std::string file;
};

TEST(Scenes, ImagesTheNewSceneDoesNotDrawAreReleasedOnceItShows) {
    EngineOptions o = headless();
    o.assetsDir = TOVARIN_ASSETS_DIR;
    Engine e(o);
    e.scenes().registerScene("a", [] { return std::make_unique<Showing>("ghostball.png"); });
    e.scenes().registerScene("b", [] { return std::make_unique<Showing>("megaball.png"); });
    const auto shot = std::filesystem::temp_directory_path() / "tovarin-engine-test-images.png";
    e.scenes().gotoScene("a");
    e.step();
    // Taking a screenshot draws the stage, so the list of held images is read after a real drawing
    // of the current scene.
    ASSERT_TRUE(e.screenshot(shot));
    EXPECT_EQ(e.imagesHeld(), std::vector<std::string>{"ghostball.png"});

    // Once the fade is over only the new scene's image is kept.
    e.scenes().gotoScene("b", 100);
    // The 100 ms fade takes 6 frames, and 9 leave some room. The assertion below makes sure the
    // old scene is no longer being drawn when the images are counted.
    for (int i = 0; i < 9; ++i) e.step();
    ASSERT_FALSE(e.scenes().inTransition());
    ASSERT_TRUE(e.screenshot(shot));
    EXPECT_EQ(e.imagesHeld(), std::vector<std::string>{"megaball.png"});

    // Coming back loads it again.
    e.scenes().gotoScene("a");
    e.step();
    ASSERT_TRUE(e.screenshot(shot));
    EXPECT_EQ(e.imagesHeld(), std::vector<std::string>{"ghostball.png"});
    std::filesystem::remove(shot);
}

TEST(Scenes, AResizeLetsGoOfEveryImageAndLoadsEachAgainForTheNewScale) {
    EngineOptions o = headless();
    o.assetsDir = TOVARIN_ASSETS_DIR;
    o.pixelWidth = 480, o.pixelHeight = 320;
    Engine e(o);
    e.scenes().registerScene("a", [] { return std::make_unique<Showing>("ghostball.png"); });
    const auto shot = std::filesystem::temp_directory_path() / "tovarin-engine-test-resize.png";
    e.scenes().gotoScene("a");
    e.step();
    ASSERT_TRUE(e.screenshot(shot));
    EXPECT_EQ(e.imageResolutionHeld("ghostball.png"), 1);
    // Only the first entry names std::tuple, and the others take their type from it. The sizes are
    // 2, 4 and 1 times 480 x 320, so the last round also checks going back down to a smaller
    // scale.
    for (auto [w, h, resolution] : {std::tuple{960, 640, 2}, {1920, 1280, 4}, {480, 320, 1}}) {
        e.resizeScreen(w, h);
        // Checked before the next step and screenshot, which would load the image again and hide
        // one that was kept.
        EXPECT_TRUE(e.imagesHeld().empty()) << w << " x " << h << ": nothing is kept from the old scale";
        e.step();
        ASSERT_TRUE(e.screenshot(shot));
        EXPECT_EQ(e.imageResolutionHeld("ghostball.png"), resolution) << w << " x " << h;
    }
    std::filesystem::remove(shot);
}

TEST(Scenes, LifecycleAroundAFadeAndRemovalOfHiddenScenes) {
    // The log outlives the engine: its scenes still write into it as the engine takes them down.
    std::vector<std::string> log;
    Engine e(headless());
    e.scenes().registerScene("a", [&] { return std::make_unique<Recorder>(&log, "a"); });
    e.scenes().registerScene("b", [&] { return std::make_unique<Recorder>(&log, "b"); });
    e.scenes().gotoScene("a");
    e.step();
    e.scenes().gotoScene("b", 100);
    e.step();
    // A copy, because the log goes on growing. After one frame of the fade both scenes have had
    // their "will" calls and neither its "did" call.
    const auto atStart = log;
    // With the step before it this makes 8 frames, past the 6 of the fade.
    for (int i = 0; i < 7; ++i) e.step();
    EXPECT_EQ(atStart, (std::vector<std::string>{"a create", "a show will", "a show did", "b create", "a hide will",
                                                  "b show will"}));
    EXPECT_EQ(log.back(), "b show did");
    // Leaving a scene hides it but does not destroy it: "a" exists until removeHidden() is called.
    EXPECT_EQ(e.scenes().existing(), (std::vector<std::string>{"a", "b"}));
    e.scenes().removeHidden();
    EXPECT_EQ(e.scenes().existing(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(log.back(), "a destroy");
}

TEST(Physics, ContactsAreQueuedAndReportTheTouchedFixture) {
    Engine e(headless());
    auto world = e.newPhysicsWorld({0, 0});
    // A static body with a wall first and a sensor area second; a small body rolls into the area.
    auto course = make<Circle>(1.0f);
    BodyDef fixed;
    fixed.type = BodyType::Static;
    FixtureDef wall{{{-100, -100}, {-90, -100}, {-90, 100}, {-100, 100}}, 0, 1, 0.3f, 0.3f, {2, 1, 0}, false};
    // The filters let the probe meet this area but not the wall: 32 is part of the probe's 44 (32
    // + 8 + 4) and 16 matches 16, while the wall's 2 is not in 44.
    FixtureDef area{{{0, -20}, {40, -20}, {40, 20}, {0, 20}}, 0, 1, 0.3f, 0.3f, {32, 16, 0}, true};
    world->addBody(course, fixed, {wall, area});
    auto probe = make<Circle>(1.0f);
    probe->x = -20;
    probe->id = "ballSensor";
    // An empty outline with a radius of 1 makes the fixture a circle.
    auto body = world->addBody(probe, {}, {{{}, 1, 1, 0.3f, 0.2f, {16, 44, 0}, false}});
    std::vector<std::pair<ContactPhase, int>> seen;
    body->setContactListener([&](const Contact& c) {
        EXPECT_FALSE(world->bodyCount() == 0);
        seen.push_back({c.phase, c.otherElement});
        c.self.remove();  // removal inside the dispatch waits until it is over
    });
    body->setLinearVelocity(600, 0);
    // 600 units a second is 10 a frame. The probe's front edge starts at x -19 and is past the
    // area's edge at 0 after two frames, well within the ten allowed.
    for (int i = 0; i < 10 && seen.empty(); ++i) e.step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, ContactPhase::Began);
    // Elements count from 1 in the order given to addBody, so 2 is the area.
    EXPECT_EQ(seen[0].second, 2);
    EXPECT_TRUE(body->removed());
    EXPECT_EQ(world->bodyCount(), 1u);
}

TEST(Physics, ImagesFollowBodiesAndMovedImagesMoveBodies) {
    Engine e(headless());
    auto world = e.newPhysicsWorld({0, 0});
    auto ball = make<Circle>(4.0f);
    ball->x = 100;
    auto body = world->addBody(ball, {}, {{{}, 4, 1, 0.3f, 0.2f, {1, 2, 0}, false}});
    body->setLinearVelocity(60, 0);
    e.step();
    EXPECT_NEAR(ball->x, 101, 1e-3);  // 60 units/s for one frame
    ball->x = 300;                    // code (or a tween) moves the image
    // The step takes over the new place of the image and then moves on at the old speed: 300 + 1.
    e.step();
    EXPECT_NEAR(body->position().x, 301, 1e-3);
    ball->removeSelf();               // the body goes with its image
    e.step();
    EXPECT_TRUE(body->removed());
}

TEST(Physics, HillImpulseGivesTheBallAboutFiveUnitsASecond) {
    Engine e(headless());
    auto world = e.newPhysicsWorld({0, 0});
    auto ball = make<Circle>(4.0f);
    auto body = world->addBody(ball, {}, {{{}, 4, 1, 0.3f, 0.2f, {1, 2, 0}, false}});
    // The impulse acts at the ball's centre and changes the speed at once, without a step. The
    // result fits 30 units to the metre: a radius of 4/30 m at density 1 has a mass of about
    // 0.0559, and 0.01 / 0.0559 is 0.179 m/s, or 5.37 units.
    body->applyLinearImpulse(0.01f, 0, 0, 0);
    EXPECT_NEAR(body->linearVelocity().x, 5.37f, 0.05f);
}

TEST(Screen, LetterboxEdgesAndImageVariants) {
    Screen s;
    s.setPixelSize(480, 320);
    EXPECT_EQ(s.imageSuffix(), "");
    // 720 / 480 is 1.5, the lowest scale that takes the @2x images; 1.49 below still takes the
    // plain ones.
    s.setPixelSize(720, 480);
    EXPECT_EQ(s.imageSuffix(), "@2x");
    s.setPixelSize(1440, 1100);  // taller than 3:2: visible area reaches beyond 0..320
    EXPECT_EQ(s.imageSuffix(), "@4x");
    // The width decides the scale, 1440 / 480 = 3, so nothing is added at the sides. The height
    // shows 1100 / 3 = 366.7 units, and the 46.7 beyond 320 are split evenly: the top is at -23.3
    // and the bottom at 343.3.
    EXPECT_FLOAT_EQ(s.screenLeft(), 0);
    EXPECT_FLOAT_EQ(s.screenTop(), -(1100 / 3.0f - 320) / 2);
    EXPECT_FLOAT_EQ(s.screenBottom(), (320 - 1100 / 3.0f) / 2 + 1100 / 3.0f);
    EXPECT_EQ(Screen::suffixForScale(1.49f), "");
    EXPECT_EQ(Screen::suffixForScale(2.99f), "@2x");
}

}  // namespace
}  // namespace eng
