// Hole play on small courses of the tests' own: hills, strips, sand, water, the hole's pull and
// capture, and the end of a hole with its panel and ways out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/button.h"
#include "play/hole_end.h"
#include "play/progress.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

const std::string& kWalls = test::kHoleOneWalls;  // the ball starts at local (-120, 0), the hole is at (120, 0)

std::unique_ptr<TestGame> course(const std::string& areas) { return TestGame::onCourse(1, kWalls + areas); }

// A stroke from the ball's start with the given velocity (drags are anchor minus release, times 10).
void strike(TestGame& g, float vx, float vy) { g.drag(240, 150, 240 - vx / 10, 150 - vy / 10, 4); }

TEST(Hills, PushARestingBallAndAFullStrokeCrossesThem) {
    auto g = course("hill E rect -140 -20 -100 20\n");
    const float startX = g->hole().ball.body->position().x;
    g->frames(30);
    EXPECT_GT(g->hole().ball.body->position().x, startX + 10);  // half a second on the slope: a visible roll

    // A hill falling west across the fairway: a soft stroke rolls back, a full one gets over it.
    for (auto [speed, crosses] : {std::pair{150.0f, false}, std::pair{700.0f, true}}) {
        auto h = course("hill W rect -60 -45.5 40 46.5\n");
        strike(*h, speed, 0);
        float furthest = 0;
        for (int i = 0; i < 300; ++i) {
            h->frames(1);
            furthest = std::max(furthest, h->hole().ball.body->position().x);
        }
        EXPECT_EQ(furthest > 240 + 40, crosses) << speed << " reached " << furthest;
    }
}

TEST(Hills, ABallPressedAgainstAWallOnASlopeComesToRestThroughTheCheck) {
    // A north slope between the start and the top wall; the ball is struck up onto it.
    auto g = course("hill N rect -140 -45.5 -100 -10\n");
    strike(*g, 0, -200);
    HoleState& s = g->hole();
    bool checked = false;
    for (int i = 0; i < 600 && s.shotInProgress; ++i) {
        g->frames(1);
        checked = checked || s.restCheckPending;
    }
    EXPECT_TRUE(checked);
    EXPECT_FALSE(s.shotInProgress);
    EXPECT_TRUE(s.ballReady);
    EXPECT_NEAR(s.ball.body->position().y, 148 - 45.5f + 4, 0.5f);  // lying against the wall
}

TEST(Strips, TakeOverTheBallsDirection) {
    auto g = course("strip E rect -150 -40 150 -20\n");
    strike(*g, 0, -300);  // straight up into the strip
    HoleState& s = g->hole();
    for (int i = 0; i < 30 && !s.strips[Direction::E]; ++i) g->frames(1);
    ASSERT_TRUE(s.strips[Direction::E]);
    g->frames(3);
    const eng::Vec2 v = s.ball.body->linearVelocity();
    EXPECT_NEAR(v.y, 0, 1e-3);  // the component across the strip is gone
    EXPECT_GT(v.x, 100);        // and it speeds up along it
}

TEST(Strips, PushFromTheVelocityTheFrameBeganWith) {
    // Each frame on an east strip sets vx to the frame's starting vx + 50, then the step damps it
    // (damping 2): neither a slope under the strip nor a stop in the same frame changes that.
    struct Case {
        const char* hill;
        float vx;
    } cases[] = {{"", 100}, {"hill E rect -150 -40 150 -20\n", 100}, {"hill W rect -150 -40 150 -20\n", 100},
                 {"", -100}};  // rolling against the strip: it slows below 18 and the stroke stops on it
    const float damped = 1 / (1 + 2 / 60.0f);
    for (const Case& c : cases) {
        auto g = course(std::string("strip E rect -150 -40 150 -20\n") + c.hill);
        HoleState& s = g->hole();
        strike(*g, 100, 0);
        s.ball.body->setPosition(240 - 60, 148 - 30);  // on the strip, far from the walls
        s.ball.body->setLinearVelocity(c.vx, 0);
        int onStrip = 0;
        bool stopped = false;
        for (int i = 0; i < 12; ++i) {
            const bool flag = s.strips[Direction::E];
            const eng::Vec2 before = s.ball.body->linearVelocity();
            g->frames(1);
            stopped = stopped || (flag && !s.shotInProgress);
            if (!flag) continue;
            ++onStrip;
            const eng::Vec2 after = s.ball.body->linearVelocity();
            EXPECT_NEAR(after.x, (before.x + 50) * damped, 0.01f) << c.hill << c.vx << " frame " << i;
            EXPECT_NEAR(after.y, 0, 1e-3f);
        }
        EXPECT_GE(onStrip, 10) << c.hill << c.vx;
        EXPECT_EQ(stopped, c.vx < 0);
    }
}

TEST(Sand, DampsTheBallUnlessMegaPowerIsOnAndOverlapsCountTwice) {
    for (bool mega : {false, true}) {
        auto g = course("sand rect -150 -30 0 30\nsand rect -140 -20 -100 20\n");
        HoleState& s = g->hole();
        s.megaPowerActive = mega;
        strike(*g, 300, 0);
        g->frames(1);
        EXPECT_EQ(s.sandCounter, 2) << "the ball starts on both patches";
        EXPECT_FLOAT_EQ(s.ball.body->linearDamping(), mega ? 2 : 12);
        for (int i = 0; i < 20; ++i) g->frames(1);
        EXPECT_EQ(s.sandCounter, 1);  // off the small patch, still on the large one
        EXPECT_FLOAT_EQ(s.ball.body->linearDamping(), mega ? 2 : 12);
    }
}

TEST(Water, DrownsTheBallAndPutsItBackAfter601Milliseconds) {
    auto g = course("water rect -40 -45.5 0 46.5\n");
    HoleState& s = g->hole();
    strike(*g, 500, 0);
    int frames = 0;
    while (!s.ballDrowning && frames < 60) g->frames(1), ++frames;
    ASSERT_TRUE(s.ballDrowning);
    EXPECT_FALSE(s.ballReady);
    EXPECT_EQ(s.ball.image->sequence(), "ballDrown");
    g->down(240, 150);
    EXPECT_FALSE(s.aimTouchHeld);  // no stroke while the ball sinks
    g->up(240, 150);
    g->frames(34);  // 36 frames after the loss: 600 ms, not yet back
    EXPECT_TRUE(s.ballDrowning);
    g->frames(2);
    EXPECT_FALSE(s.ballDrowning);
    EXPECT_TRUE(s.ballReady);
    EXPECT_FLOAT_EQ(s.ball.body->position().x, 120);
    EXPECT_FLOAT_EQ(s.ball.body->position().y, 148);
    EXPECT_EQ(s.strokeCount, 1);  // the lost stroke still counts
    int splashes = 0;
    for (const auto& p : g->engine().audio().played()) splashes += p.name == "ballInWater";
    EXPECT_EQ(splashes, 1);
}

TEST(Water, MegaPowerCrossesButAStopOverWaterIsLost) {
    auto g = course("water rect -40 -45.5 0 46.5\n");
    HoleState& s = g->hole();
    s.megaPowerActive = true;
    strike(*g, 700, 0);
    g->frames(20);
    EXPECT_FALSE(s.ballDrowning);
    EXPECT_GT(s.ball.body->position().x, 240);  // over and past the water

    auto h = course("water rect -110 -45.5 100 46.5\n");
    h->hole().megaPowerActive = true;
    strike(*h, 150, 0);  // comes to rest in the middle of the pond
    for (int i = 0; i < 200 && !h->hole().ballDrowning; ++i) h->frames(1);
    EXPECT_TRUE(h->hole().ballDrowning);
    EXPECT_FALSE(h->hole().megaPowerActive);
    EXPECT_EQ(h->hole().waterCounter, 0);
}

// One stroke from the start, told by the trace: it ends with exactly one ballAtRest, where the
// next stroke would start: at the start again when the ball was lost. Returns whether it was.
bool tellsOneStroke(TestGame& g, const std::string& what) {
    std::vector<std::string> story;
    std::optional<nlohmann::json> rest;
    for (const auto& e : g.trace()) {
        const std::string name = e["event"];
        if (name != "strokePlayed" && name != "ballDrowned" && name != "ballAtRest") continue;
        story.push_back(name);
        if (name == "ballAtRest") rest = e;
    }
    const bool drowned = story.size() == 3 && story[1] == "ballDrowned";
    EXPECT_TRUE(story == std::vector<std::string>({"strokePlayed", "ballAtRest"}) || drowned)
        << what << ": " << testing::PrintToString(story);
    if (!rest) return drowned;
    const eng::Vec2 at = g.hole().ball.body->position();
    EXPECT_FLOAT_EQ(rest->at("x").get<float>(), at.x) << what;
    EXPECT_FLOAT_EQ(rest->at("y").get<float>(), at.y) << what;
    if (drowned) {
        EXPECT_EQ(at.x, 120) << what;
    }
    return drowned;
}

TEST(Trace, ADrownedStrokeEndsWhereTheBallIsPutBack) {
    const std::string pond = "water rect 0 -45.5 40 46.5\n", wide = "water rect -110 -45.5 100 46.5\n";
    // Plays a stroke east at `speed` until the ball lies still again; says whether it was lost and
    // whether that came only after the stroke had stopped, on the water's edge.
    auto play = [&](float speed, bool mega, bool* onTheEdge = nullptr) {
        auto g = course(mega ? wide : pond);
        HoleState& s = g->hole();
        s.megaPowerActive = mega;
        strike(*g, speed, 0);
        s.ball.body->setLinearVelocity(speed, 0);  // finer than a drag can set it
        bool edge = false;
        for (int i = 0; i < 400; ++i) {
            const bool rolling = s.shotInProgress && !s.ballDrowning;
            g->frames(1);
            edge = edge || (rolling && !s.shotInProgress && s.ballDrowning);  // stopped, then found lost
        }
        if (onTheEdge) *onTheEdge = edge;
        return tellsOneStroke(*g, std::to_string(speed) + (mega ? " mega" : ""));
    };
    EXPECT_FALSE(play(150, false));
    EXPECT_TRUE(play(500, false));
    EXPECT_TRUE(play(150, true));  // comes to rest in the pond under mega power

    // The slowest stroke that reaches the water stops with its last step onto the edge: the ball is
    // found lost only by the step after the stop.
    float dry = 150, wet = 500;
    while (wet - dry > 0.01f) {
        const float mid = (dry + wet) / 2;
        (play(mid, false) ? wet : dry) = mid;
    }
    bool edge = false;
    EXPECT_TRUE(play(wet, false, &edge));
    EXPECT_TRUE(edge);
}

TEST(Hole, CapturesOnlyAtSpeed200OrBelow) {
    // 700: through the hole and on; 600 reaches it at about 120 and drops in.
    TestGame fast(1);
    strike(fast, 700, 0);
    HoleState& f = fast.hole();
    bool passed = false;
    for (int i = 0; i < 40 && !passed; ++i) {
        fast.frames(1);
        passed = f.ball.body->position().x > 370;
    }
    EXPECT_TRUE(passed);
    EXPECT_TRUE(fast.scene().play().playHandlersAttached());

    TestGame slow(1);
    strike(slow, 600, 0);
    for (int i = 0; i < 120 && slow.scene().play().playHandlersAttached(); ++i) slow.frames(1);
    EXPECT_FALSE(slow.scene().play().playHandlersAttached());
    EXPECT_TRUE(slow.hole().ball.body->isSensor());
}

TEST(Hole, ThePullJointComesAndGoesOnLaterTicks) {
    // Past the hole 4 units off its centre: inside the field (6), outside the hole (2 + 1).
    TestGame g(1);
    HoleState& s = g.hole();
    g.drag(240, 150, 180, 149, 4);  // (600, 10): 4 units off the centre when it gets there
    bool joined = false, letGo = false;
    for (int i = 0; i < 300; ++i) {
        g.frames(1);
        if (s.ballSensor.hasJoint) {
            joined = true;
            EXPECT_TRUE(s.ballSensor.touchJoint && !s.ballSensor.touchJoint->removed());
        } else if (joined) {
            letGo = true;
            break;
        }
    }
    EXPECT_TRUE(joined);
    EXPECT_TRUE(letGo);
}

eng::Button* panelButton(TestGame& g, const std::string& id) {
    for (auto& b : g.hole().holeEndButtons)
        if (b->id == id) return dynamic_cast<eng::Button*>(b.get());
    return nullptr;
}

TEST(EndOfHole, AHoleInOneScoresThreeStarsOpensTheNextHoleAndGoesOn) {
    TestGame g(1);
    strike(g, 600, 0);
    for (int i = 0; i < 200 && !panelButton(g, "nextRound"); ++i) g.frames(1);
    ASSERT_TRUE(panelButton(g, "nextRound"));
    EXPECT_FALSE(panelButton(g, "nextRound")->enabled());  // until the panel has faded in
    g.frames(45);
    EXPECT_TRUE(panelButton(g, "nextRound")->enabled());
    EXPECT_EQ(g.state().hole(1).highScore, 1);
    EXPECT_EQ(g.state().hole(1).stars, 3);
    EXPECT_EQ(g.state().hole(2).locked, 0);
    EXPECT_EQ(g.state().cups[0], 3);
    const auto saved = nlohmann::json::parse(test::readFile(g.dataDir() / "saveSettings.json"));
    EXPECT_EQ(saved["levelStats"][0]["highScore"], 1);
    EXPECT_EQ(saved["levelStats"][1]["locked"], 0);
    EXPECT_EQ(saved["season1Total"], 3);

    g.tap(245 + 32, 212 + 32);  // "next"
    g.frames(30);
    EXPECT_EQ(g.sceneName(), "game");
    EXPECT_EQ(g.state().level, 2);
    EXPECT_EQ(g.hole().level, 2);
    EXPECT_EQ(g.hole().strokeCount, 0);
    EXPECT_EQ(g.engine().scenes().existing(), std::vector<std::string>{"game"});
}

TEST(EndOfHole, SevenStrokesWithoutHolingGiveTheOrangePanelAndChangeNothing) {
    TestGame g(1);
    const std::string before = test::readFile(g.dataDir() / "saveSettings.json");
    for (int i = 0; i < 7; ++i) {
        g.drag(240, 150, 240 + (i % 2 ? -12.0f : 12.0f), 150, 3);
        ASSERT_TRUE(g.untilRest());
    }
    g.frames(2);
    HoleState& s = g.hole();
    EXPECT_TRUE(s.outOfStrokes);
    EXPECT_FALSE(panelButton(g, "nextRound"));
    ASSERT_TRUE(panelButton(g, "restart"));
    bool text = false;
    for (auto& p : s.holeEndPanel)
        if (auto* t = dynamic_cast<eng::Text*>(p.get())) text = t->text == "You used too many strokes.";
    EXPECT_TRUE(text);
    g.frames(45);
    EXPECT_EQ(test::readFile(g.dataDir() / "saveSettings.json"), before);

    g.tap(226.5f + 32, 212 + 32);  // replay, the second of the two centred buttons
    g.frames(30);
    EXPECT_EQ(g.sceneName(), "game");
    EXPECT_EQ(g.hole().level, 1);
    EXPECT_EQ(g.hole().strokeCount, 0);
    EXPECT_FALSE(g.hole().outOfStrokes);
}

TEST(EndOfHole, StarRuleAndProgress) {
    struct Case {
        int strokes, limit, stars;
    } cases[] = {{1, 1, 3}, {2, 1, 2}, {3, 1, 1}, {7, 1, 1}, {3, 3, 3}, {4, 3, 2}, {7, 5, 1}};
    for (const Case& c : cases) EXPECT_EQ(starsFor(c.strokes, c.limit), c.stars) << c.strokes << "/" << c.limit;

    Record r = firstStartRecord();
    for (int h = 1; h <= 17; ++h) r.hole(h).stars = 3;
    r.hole(18).stars = 2;
    r.hole(80).stars = 1;
    EXPECT_EQ(updateProgress(r), std::nullopt);  // 53 stars: nothing yet
    EXPECT_EQ(r.cups[0], 53);
    EXPECT_EQ(r.season1Total, 53);
    EXPECT_EQ(r.season2Total, 1);
    EXPECT_EQ(r.cups[4], 1);
    r.hole(18).stars = 3;
    int reported = 0;
    EXPECT_EQ(updateProgress(r, [&](int n) { reported = n; }), 1);
    EXPECT_TRUE(r.achievements[0]);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(updateProgress(r), std::nullopt);  // awarded once
}

}  // namespace
}  // namespace tov
