// Course elements as the game runs them: the element tables built on small courses of the tests'
// own, the motion loops and their timing, floor buttons and gates with undo, drains and pipe exits.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "courses/element_tables.h"
#include "courses/layouts.h"
#include "engine/button.h"
#include "play/elements.h"
#include "play/gates.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

// A box round the whole course picture (inside: screen x 7..473, y 47.5..248.5), so that every
// element of a hole stands on open felt.
const std::string kBox =
    "wall rect -240 -107.5 240 -100.5\n"
    "wall rect -240 100.5 240 107.5\n"
    "wall rect -240 -107.5 -233 107.5\n"
    "wall rect 233 -107.5 240 107.5\n";

// Extra area lines go after the box in the same text, so each needs the layout syntax and its own
// line end.
std::unique_ptr<TestGame> onBox(int hole, const std::string& areas = "") {
    return TestGame::onCourse(hole, kBox + areas);
}

// Positions count from 1, as in the element tables. `at` throws for a position past the end, which
// also happens once the hole has ended and its elements are removed. The reference is good only
// while the list holds the element.
eng::DisplayObject& element(TestGame& g, int position) { return *g.hole().courseElements.at(position - 1); }

// Frames until `done` holds (checked after each frame); -1 if it does not within the limit.
template <typename F>
int framesUntil(TestGame& g, F done, int limit = 1500) {
    // A frame runs before the first check, so a condition that already holds still costs one frame
    // and the result is at least 1. Back-to-back calls therefore add up: each one counts from the
    // frame where the last one stopped.
    for (int n = 1; n <= limit; ++n) {
        g.frames(1);
        if (done()) return n;
    }
    return -1;
}

bool near(float a, float b) { return std::abs(a - b) < 1e-3f; }

// Default stream formatting prints whole channel values without decimals, so opaque red reads "1 0
// 0 1" and can be compared with a plain string.
std::string colour(const eng::Color& c) {
    std::ostringstream o;
    o << c.r << " " << c.g << " " << c.b << " " << c.a;
    return o.str();
}

// If the height is not reached within the default limit the result is -1, which fails the frame
// counts the tests compare it with.
int framesUntilY(TestGame& g, int position, float y) {
    return framesUntil(g, [&] { return near(element(g, position).y, y); });
}

// ---------------------------------------------------------------------------------------------
// The tables

const ElementTables& sourceTables() {
    // Loaded on first use and shared by later calls. If loading throws, the static stays
    // uninitialised and the next call tries again, so a bad table shows up in the test that asks
    // for it.
    static const ElementTables loaded = ElementTables::load(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "elements");
    return loaded;
}

// Counts the elements by kind twice, once from the layout's wording and once from the table rows,
// and compares the two maps for each hole.
TEST(ElementsTables, EveryHoleHasTheElementsItsLayoutNames) {
    const std::map<std::string, ElementKind> words = {
        {"long moving wall", ElementKind::MovingWallLong},   {"short moving wall", ElementKind::MovingWallShort},
        {"moving triangle", ElementKind::MovingWallTriangle}, {"long bouncy wall", ElementKind::MovingBouncyLong},
        {"short bouncy wall", ElementKind::MovingBouncyShort}, {"bouncy triangle", ElementKind::MovingBouncyTriangle},
        {"bridge", ElementKind::Bridge},                      {"drain pipe", ElementKind::DrainPipe},
        {"floor button", ElementKind::FloorButton},           {"gate", ElementKind::Gate},
    };
    int holesWithElements = 0;
    for (int h = 1; h <= kCourseHoles; ++h) {
        std::map<ElementKind, int> named, built;
        const std::string text = holeLayout(h).elements;
        // For "none" the map stays empty, so the hole passes only if its table is absent or holds
        // nothing but water.
        if (text != "none") {
            std::stringstream items(text);
            for (std::string item; std::getline(items, item, ',');) {
                std::stringstream w(item);
                // An item such as " 2 long moving walls" gives count 2 and the words "long moving
                // walls"; the extraction skips the space after the comma. If the number is
                // missing, count ends as 0 and kind stays empty, which the lookup below reports.
                int count = 0;
                w >> count;
                std::string kind, word;
                while (w >> word) kind += (kind.empty() ? "" : " ") + word;
                // Only counts above 1 are plural: "2 long moving walls" loses its last letter to
                // match the key "long moving wall". The count test comes first, so `back` is not
                // called on the empty kind of an unreadable item.
                if (count > 1 && kind.back() == 's') kind.pop_back();
                ASSERT_TRUE(words.count(kind)) << "hole " << h << ": " << kind;
                named[words.at(kind)] += count;
            }
        }
        if (const HoleElements* t = sourceTables().hole(h)) {
            ++holesWithElements;
            // Water rows are skipped because the layout wording has no term for them; they come
            // along with a bridge.
            for (const ElementRow& r : t->elements)
                if (r.kind != ElementKind::Water) ++built[r.kind];
        }
        // Whole maps are compared, so a kind that stands on one side only fails as surely as a
        // wrong number.
        EXPECT_EQ(built, named) << "hole " << h;
    }
    // The loop would still pass if a hole lost its elements from both sources at once. The fixed
    // total catches that.
    EXPECT_EQ(holesWithElements, 61);
}

TEST(ElementsTables, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"movingWallLong 2 at 1 1\n", 1, "position 1 is empty"},
        {"movingWallLong 1 at 0 0 wobble\n", 1, "unexpected 'wobble'"},
        {"button 1 red at 1 1\n# a gate\ngate 2 of 3 at 1 1\n", 3, "no element at position 3"},
        {"movingWallLong 1 at 0 0\ngate 2 of 1 at 0 0\n", 2, "belongs to a floor button"},
        {"bridge 1 at 0 0 water 10 10 static\nspin 100\n  turn 1 by 90\n", 3, "only walls and blocks spin"},
        {"bridge 1 at 0 0 water 10 10 static\nshuttle 100\n  move 1 far 5 5\n", 3, "up and down only"},
        {"movingWallLong 1 at 0 0\nshuttle 100\n move 1 far y 5\nshuttle 90\n move 1 far y 6\n", 5, "in two loops"},
        {"move 1 far 0 0\n", 1, "needs a shuttle"},
        {"drain 1 keep ky reversed exit 1 1 push 0.04kx 0 wait 500 slot 9\n", 1, "does not keep"},
        {"drain 1 keep ky reversed exit 1 1 push 0 0 wait 500 slot 8\n", 1, "slots are 9 to 36"},
        {"drain 1 keep ky reversed exit 1 1 push 0 0 wait 500\n", 1, "needs its timer slot"},
        {"drain 1 keep kx forward exit pickB 1 1 2 2 push 0 0 wait 5 slot 9\n", 1, "takes 3 point(s)"},
        {"movingWallLong 1 at 1e50 0\n", 1, "'1e50' is not a number"},  // beyond a float
        {"movingWallLong 1 at 0 0\nshuttle 100 \\\n", 2, "ends with a continuation"},
    };
    for (const Case& c : cases) {
        try {
            // The failure below is reached only if the parser accepts the text. An exception of
            // another type is not caught here and fails the test by itself.
            parseElementTable(c.text, 1, "t");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ElementTableError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("t:" + std::to_string(c.line) + ":"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }

    // Every drain of the game waits in a timer slot of its own.
    test::TempDir dir("elements");
    // Two holes claim slot 9 with the same row. The clash lies between files, so it has to be
    // provoked through `load` on a directory and not through the parser, which gets one table at a
    // time.
    test::writeFile(dir.path() / "level5.elements", "drain 1 keep ky reversed exit 1 1 push 0 0 wait 5 slot 9\n");
    test::writeFile(dir.path() / "level6.elements", "drain 1 keep ky reversed exit 1 1 push 0 0 wait 5 slot 9\n");
    EXPECT_THROW(ElementTables::load(dir.path()), ElementTableError);
}

// ---------------------------------------------------------------------------------------------
// Building

TEST(ElementsBuild, PicturesLayersAndBodiesPerKind) {
    struct Expect {
        int position;
        // An empty name stands for bridge water, which is a rounded rectangle and not an image.
        const char* file;
        float width, height;
        const char* layer;  // "course", "ball", "hud"
    };
    struct Case {
        int hole;
        std::vector<Expect> elements;
        // Solid elements add to the base of 5: the four walls of hole 57 make 9, and hole 3's
        // bridge with its two waters makes 8. Hole 76 stays at 5, so a drain pipe picture brings
        // no body. The list above may leave out elements of the hole, but this count covers them
        // too.
        size_t bodies;  // course, hole, field, ball and sensor make 5
    } cases[] = {
        {3, {{1, "bridge90.png", 90, 24, "course"}, {2, "", 86, 96, "course"}, {3, "", 86, 96, "course"}}, 8},
        {25, {{1, "movingWallShort.png", 16, 64, "course"}, {2, "drainpipe.png", 15, 6, "hud"}}, 7},
        {57, {{1, "movingWallLong.png", 8, 64, "hud"}, {2, "movingWallLong.png", 8, 64, "hud"},
              {3, "movingWallLong.png", 8, 64, "course"}, {4, "movingWallLong.png", 8, 64, "course"}}, 9},
        {58, {{1, "button.png", 26, 26, "course"}, {2, "drainpipe.png", 15, 3, "hud"}, {3, "gate.png", 50, 7, "course"}}, 8},
        {69, {{3, "movingBouncyLong.png", 8, 60, "course"}}, 8},
        {73, {{1, "movingWallTriangle.png", 32, 64, "course"}, {2, "movingWallLong.png", 8, 64, "ball"}}, 7},
        {76, {{1, "drainpipe.png", 15, 6, "hud"}}, 5},
    };
    for (const Case& c : cases) {
        auto g = onBox(c.hole);
        HoleState& s = g->hole();
        EXPECT_EQ(g->scene().play().world->bodyCount(), c.bodies) << "hole " << c.hole;
        for (const Expect& e : c.elements) {
            eng::DisplayObject& el = element(*g, e.position);
            const std::string at = "hole " + std::to_string(c.hole) + " element " + std::to_string(e.position);
            // A layer name other than "hud" or "ball" falls through to the course layer, so a
            // misspelt name in the table is checked against that one.
            const eng::Group* layer = std::string(e.layer) == "hud"    ? s.hudLayer.get()
                                      : std::string(e.layer) == "ball" ? s.ballLayer.get()
                                                                       : s.courseLayer.get();
            EXPECT_EQ(el.parent(), layer) << at;
            if (auto* img = dynamic_cast<eng::Image*>(&el)) {
                EXPECT_EQ(img->file, e.file) << at;
                EXPECT_EQ(img->width, e.width) << at;
                EXPECT_EQ(img->height, e.height) << at;
            } else {
                auto* water = dynamic_cast<eng::RoundedRect*>(&el);
                ASSERT_TRUE(water) << at;
                // Catches a row that expects a picture where the game built a shape.
                EXPECT_EQ(std::string(e.file), "") << at;
                EXPECT_EQ(water->width, e.width) << at;
                EXPECT_EQ(water->height, e.height) << at;
                // The water is not drawn, yet it still drowns the ball, as a later test shows. Its
                // look comes from elsewhere, its effect from this shape.
                EXPECT_EQ(water->alpha, 0) << at;
                EXPECT_EQ(water->id, "water") << at;
            }
        }
        // The start marker and the hole draw above the elements of the course layer, and the
        // ball layer's elements lie below the field, the ball and its sensor.
        auto indexIn = [](const eng::Group& layer, const eng::DisplayObject* o) {
            // Later children draw over earlier ones, so a lower index means lower on the screen.
            const auto& kids = layer.children();
            for (size_t i = 0; i < kids.size(); ++i)
                if (kids[i].get() == o) return static_cast<int>(i);
            // A marker or field missing from its layer gets -1. No index lies below that, so the
            // comparison fails instead of passing by accident.
            return -1;
        };
        for (auto& e : s.courseElements) {
            if (e->parent() == s.courseLayer.get()) {
                EXPECT_LT(indexIn(*s.courseLayer, e.get()), indexIn(*s.courseLayer, s.startMarker.get()));
            }
            if (e->parent() == s.ballLayer.get()) {
                EXPECT_LT(indexIn(*s.ballLayer, e.get()), indexIn(*s.ballLayer, s.field.get()));
            }
        }
    }
}

// Hole 63 has its buttons at positions 1 to 4 and their gates at 5 to 8, so button k belongs with
// gate k + 4.
TEST(ElementsBuild, ButtonsAndGatesShareTheirTint) {
    auto g = onBox(63);
    const char* tints[] = {"1 0 0 1", "0 1 0 1", "0 0 1 1", "1 0 1 1"};  // red, green, blue, magenta
    for (int k = 1; k <= 4; ++k) {
        auto* button = dynamic_cast<FloorButton*>(&element(*g, k));
        auto* gate = dynamic_cast<GateImage*>(&element(*g, k + 4));
        ASSERT_TRUE(button && gate) << k;
        // The id is the name by which `pressFloorButton` finds a button.
        EXPECT_EQ(button->id, "button" + std::to_string(k));
        EXPECT_EQ(button->xScale, 0.5f);
        EXPECT_EQ(colour(button->tint), tints[k - 1]) << k;
        EXPECT_EQ(colour(gate->tint), tints[k - 1]) << k;
        // A gate starts closed, and closed means that it has a body for the ball to hit.
        EXPECT_FALSE(gate->open);
        EXPECT_TRUE(gate->body);
    }
    EXPECT_EQ(element(*g, 5).rotation, 90);
    EXPECT_EQ(element(*g, 6).rotation, 0);
}

// ---------------------------------------------------------------------------------------------
// Motion

TEST(ElementsMotion, Hole28FirstTriangleTurnsBackAt112AfterItsFirstStroke) {
    // Triangle 1 goes from 121 to 177 in 90 frames (1.5 s), then from 177 to 112 in another 90.
    // The first stroke is 56 units and the later ones 65, because the start lies inside the range
    // and not at its end. The first count gets some slack for the start-up; the next is exact.
    auto g = onBox(28);
    EXPECT_NEAR(framesUntilY(*g, 1, 177), 90, 2);  // built at 121: the first stroke goes down
    EXPECT_NEAR(element(*g, 2).y, 121, 1e-3);       // the other one, at the same time, up
    EXPECT_EQ(framesUntilY(*g, 1, 112), 90);
    EXPECT_NEAR(element(*g, 2).y, 177, 1e-3);
    // Both start outside the range of motion, so the first frame replaces them.
    float top = 1000, bottom = 0;
    // There and back takes 180 frames, so 400 frames pass both turning points more than once and
    // would show a stroke that still turned at the starting height of 121.
    for (int i = 0; i < 400; ++i) {
        g->frames(1);
        top = std::min(top, element(*g, 1).y);
        bottom = std::max(bottom, element(*g, 1).y);
    }
    EXPECT_NEAR(top, 112, 1e-3);
    EXPECT_NEAR(bottom, 177, 1e-3);
}

TEST(ElementsMotion, GroupsBuiltHalfwayStartWithAShorterStroke) {
    struct Case {
        int hole, position;
        // Heights of the two turning points in the order they are reached.
        float first, second;
        int firstFrames, strokeFrames;
    } cases[] = {
        {93, 2, 90, 205, 66, 132},  {93, 4, 205, 90, 66, 132},  {93, 1, 205, 90, 132, 132},
        {95, 7, 88, 208, 72, 144},  {95, 8, 208, 88, 72, 144},  {107, 1, 128, 168, 42, 84},
        {107, 2, 128, 168, 42, 84}, {45, 3, 94, 67, 63, 90},
    };
    // On hole 93, element 2 needs 66 frames to its first turn and 132 for a full stroke, while
    // element 1 takes 132 from the start. Both follow the same range, so a first stroke given the
    // full time would show up as a late first arrival.
    for (const Case& c : cases) {
        auto g = onBox(c.hole);
        const std::string at = "hole " + std::to_string(c.hole) + " element " + std::to_string(c.position);
        // The three waits follow one another: for hole 93, element 2 they end near frames 66, 198
        // and 330. Swapping them would measure other strokes.
        EXPECT_NEAR(framesUntilY(*g, c.position, c.first), c.firstFrames, 2) << at;
        EXPECT_NEAR(framesUntilY(*g, c.position, c.second), c.strokeFrames, 1) << at;
        EXPECT_NEAR(framesUntilY(*g, c.position, c.first), c.strokeFrames, 1) << at;
    }
}

TEST(ElementsMotion, SpinsTurnByTheirStepEveryCycle) {
    // Hole 88: three walls a quarter turn every 200 ms.
    auto g = onBox(88);
    // 200 ms is 12 frames at 60 a second. The angle adds up and is not wrapped, so after four
    // quarters wall 5 stands at -360 and walls 6 and 7, which turn the other way, at 360.
    for (int k = 1; k <= 4; ++k) {
        const int n = framesUntil(*g, [&] { return near(element(*g, 5).rotation, -90.0f * k); });
        EXPECT_NEAR(n, 12, k == 1 ? 2 : 1) << "quarter " << k;
        EXPECT_NEAR(element(*g, 6).rotation, 90.0f * k, 1e-3);
        EXPECT_NEAR(element(*g, 7).rotation, 90.0f * k, 1e-3);
    }

    // Hole 73: one loop in which the triangle shuttles and the wall turns.
    auto h = onBox(73);
    // The wall's angle is read on the very frame the triangle arrives, so this also shows that
    // both finish their step together: 90 degrees per stroke of 120 frames.
    EXPECT_NEAR(framesUntilY(*h, 1, 176), 120, 2);
    EXPECT_NEAR(element(*h, 2).rotation, 90, 1e-3);
    EXPECT_EQ(framesUntilY(*h, 1, 124), 120);
    EXPECT_NEAR(element(*h, 2).rotation, 180, 1e-3);
}

TEST(ElementsMotion, PausingMidStrokeFinishesThatStrokeOnTime) {
    auto ref = onBox(19);
    // An undisturbed run of the same hole gives the number of frames to compare with.
    const int whole = framesUntilY(*ref, 1, 163);

    auto g = onBox(19);
    g->frames(40);
    const float mid = element(*g, 1).y;
    EXPECT_GT(mid, 134);
    EXPECT_LT(mid, 163);
    // Elements move by tweens and the ball by the physics world. These are separate clocks, so
    // both have to be stopped and both started again.
    g->engine().tweens().pauseAll();
    g->scene().play().world->pause();
    g->frames(100);
    // Exact equality is right here, since nothing may write the position during the pause.
    EXPECT_EQ(element(*g, 1).y, mid);
    g->engine().tweens().resumeAll();
    g->scene().play().world->start();
    // The 100 paused frames are left out of the sum. A stroke that restarted from the middle with
    // its full duration would arrive late.
    EXPECT_EQ(40 + framesUntilY(*g, 1, 163), whole);
}

TEST(ElementsMotion, AWallArrivingAtARestingBallPushesItAside) {
    // Hole 19: wall 1 (8 x 64 upright at x 185) comes down from y 134 to 163.
    auto g = onBox(19);
    HoleState& s = g->hole();
    // The wall's lower edge starts at 134 + 32 = 166 and ends at 163 + 32 = 195, beyond the ball's
    // centre at 180. The ball has to give way, or the two would overlap.
    s.ball.body->setPosition(185, 180);
    g->frames(90);
    // The ball overlaps the wall if its centre is within 8 units sideways (half the wall's 8 plus
    // the radius of 4) and above 163 + 32 + 4 = 199. The check allows half a unit of contact
    // slack.
    const eng::Vec2 at = s.ball.body->position();
    EXPECT_GT(std::hypot(at.x - 185, at.y - 180), 3) << at.x << ", " << at.y;
    // Nowhere inside the wall.
    EXPECT_FALSE(std::abs(at.x - 185) < 4 + 4 && at.y < 163 + 32 + 4 - 0.5f) << at.x << ", " << at.y;
}

// The water's anchored edges, from the bridge's centre.
struct Gaps {
    float upper, lower;
};
// Expects the upper water right after the bridge and the lower one after that. Screen y grows
// downward, so the upper water's near edge is its centre plus half its height.
Gaps waterGaps(TestGame& g, int bridge) {
    auto* up = dynamic_cast<eng::RoundedRect*>(&element(g, bridge + 1));
    auto* down = dynamic_cast<eng::RoundedRect*>(&element(g, bridge + 2));
    const float y = element(g, bridge).y;
    // On hole 3 as built, the bridge is at 186 and the upper water at 126 with height 96: 186 -
    // (126 + 48) = 12.
    return {y - (up->y + up->height / 2), (down->y - down->height / 2) - y};
}

TEST(ElementsMotion, WaterTravelsWithItsBridgeAndClosesItsGapOnTheFirstStroke) {
    auto g = onBox(27);
    // The gaps start as 10 and 14 and become 12 and 12. Their sum stays 24, so the first stroke
    // shifts the waters by 2 units against the bridge, and later strokes must keep them level with
    // it.
    Gaps at = waterGaps(*g, 1);
    EXPECT_NEAR(at.upper, 10, 0.05f);
    EXPECT_NEAR(at.lower, 14, 0.05f);
    EXPECT_NEAR(framesUntilY(*g, 1, 90), 180, 2);
    at = waterGaps(*g, 1);
    EXPECT_NEAR(at.upper, 12, 1e-3);
    EXPECT_NEAR(at.lower, 12, 1e-3);
    EXPECT_EQ(element(*g, 2).x, 227);
    EXPECT_EQ(framesUntilY(*g, 1, 206), 180);  // then between 206 and 90
    at = waterGaps(*g, 1);
    EXPECT_NEAR(at.upper, 12, 1e-3);
    EXPECT_NEAR(at.lower, 12, 1e-3);
}

TEST(ElementsMotion, TheWaterOfABridgeDrownsTheBallAndTheBridgeCarriesIt) {
    for (bool onWater : {true, false}) {
        auto g = onBox(3);
        HoleState& s = g->hole();
        // Upper water: centre y 186 - 12 - 48; the bridge: centre 186.
        s.ball.body->setPosition(241, onWater ? 126 : 186);
        // Contacts are found when the world steps, so the flag cannot be read straight after
        // moving the ball.
        g->frames(5);
        EXPECT_EQ(s.ballDrowning, onWater);
    }
}

TEST(ElementsMotion, BridgeWaterReachingASinkingBallIsStillOneLoss) {
    // A pond of the course just above the reach of hole 3's upper water, which rises to it while
    // the ball sinks there: the sinking starts again, and the trace tells one loss and one return.
    auto g = onBox(3, "water rect -10 -90 10 -70\n");
    HoleState& s = g->hole();
    // The drag is 10 units long, which gives a speed of 100 upward.
    g->drag(240, 150, 240, 160, 4);  // a soft stroke, so that there is a start to go back to
    ASSERT_EQ(s.strokeCount, 1);
    const eng::Vec2 start{s.strokeFromX[0], s.strokeFromY[0]};
    // The course centre is at screen (240, 148), so the pond covers x 230..250 and y 58..78. The
    // upper water as built reaches up to 126 - 48 = 78, so at 72 the ball lies in the pond first
    // and meets the bridge's water when that rises.
    s.ball.body->setPosition(241, 72);
    g->frames(120);
    const auto lost = g->trace("ballDrowned"), back = g->trace("ballAtRest");
    // These two stop the test on a wrong count, since the lines below index the first entry.
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_GT(back[0]["frame"].get<int>() - lost[0]["frame"].get<int>(), 40);  // sunk twice: back later
    EXPECT_FLOAT_EQ(back[0]["x"].get<float>(), start.x);
    EXPECT_FLOAT_EQ(back[0]["y"].get<float>(), start.y);
}

TEST(ElementsMotion, BridgesOutliveTheEndOfTheHoleExceptOnHole95) {
    struct Case {
        int hole, bridge, wall;  // wall 0: none
        bool bridgeSlides;
    } cases[] = {{3, 1, 0, true}, {106, 5, 1, true}, {95, 1, 7, false}};
    for (const Case& c : cases) {
        auto g = onBox(c.hole);
        HoleState& s = g->hole();
        g->frames(230);  // past the bridges' first stroke
        s.ball.body->setPosition(s.hole->x, s.hole->y);
        // A result of -1 means that the panel did not appear in time, hence the test for more than
        // 0.
        ASSERT_GT(framesUntil(*g, [&] { return !s.holeEndPanel.empty(); }, 60), 0) << c.hole;
        // Positions are taken on the frame the panel appears and compared 20 frames later, while
        // the elements still exist.
        const float bridgeY = element(*g, c.bridge).y, waterY = element(*g, c.bridge + 1).y;
        const float wallX = c.wall ? element(*g, c.wall).x : 0, wallY = c.wall ? element(*g, c.wall).y : 0;
        g->frames(20);
        ASSERT_FALSE(s.courseElements.empty()) << "removed only once the panel has faded in";
        EXPECT_EQ(element(*g, c.bridge).y != bridgeY, c.bridgeSlides) << c.hole;
        EXPECT_EQ(element(*g, c.bridge + 1).y != waterY, c.bridgeSlides) << c.hole;
        if (c.wall) {
            EXPECT_EQ(element(*g, c.wall).x, wallX) << c.hole;
            EXPECT_EQ(element(*g, c.wall).y, wallY) << c.hole;
        }
        // After these frames the list is empty, so `element` would throw from here on.
        g->frames(40);
        EXPECT_TRUE(s.courseElements.empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Floor buttons and gates

GateImage& gate(TestGame& g, int position) {
    auto* gi = dynamic_cast<GateImage*>(&element(g, position));
    // The function returns a reference and has no way to say "none", so a wrong position ends the
    // test with an exception.
    if (!gi) throw std::runtime_error("no gate at " + std::to_string(position));
    return *gi;
}

// Also checks that flag, picture and body agree, so each question about a gate tests its whole
// state.
bool isOpen(TestGame& g, int position) {
    GateImage& gi = gate(g, position);
    EXPECT_EQ(gi.file, gi.open ? "gateOpen.png" : "gate.png");
    EXPECT_EQ(static_cast<bool>(gi.body), !gi.open) << "a closed gate has a body, an open one none";
    return gi.open;
}

void pressHud(TestGame& g, int slot) {
    // Slots count from 1; these tests use slot 2 for undo and slot 4 for sniper power.
    auto* b = dynamic_cast<eng::Button*>(g.hole().hudButtons.at(slot - 1).get());
    ASSERT_TRUE(b);
    g.tap(b->x, b->y);
}

// A stroke that rolls the ball over a point (drags are anchor minus release, times 10).
void strokeOver(TestGame& g, float x, float y) {
    const eng::Vec2 at = g.hole().ball.body->position();
    const float dx = x - at.x, dy = y - at.y, d = std::hypot(dx, dy);
    // With linear damping 2 the ball rolls about half its speed in distance, so 2d + 80 carries it
    // some 40 units past the point. The cap of 700 still gives about 350 units. The ball must not
    // already be on the point, because the direction is divided by d.
    const float v = std::min(2 * d + 80, 700.0f);
    // For a point 100 units to the right the speed is 280, so the release is at x 240 - 28 = 212:
    // the drag goes away from the target.
    g.drag(240, 150, 240 - dx / d * v / 10, 150 - dy / d * v / 10, 4);
    ASSERT_TRUE(g.untilRest());
    g.frames(2);
}

TEST(GatesButtons, TheBallOpensAButtonsGatesAndUndoClosesThoseOfTheUndoneStrokeOnly) {
    auto g = onBox(56);  // button 1 (160, 148) opens gate 3, button 2 (320, 148) gate 4
    HoleState& s = g->hole();
    strokeOver(*g, 160, 148);
    EXPECT_TRUE(isOpen(*g, 3));
    EXPECT_FALSE(isOpen(*g, 4));
    EXPECT_EQ(colour(gate(*g, 3).tint), "1 0 0 1");
    // The button remembers the number of the stroke that pressed it.
    EXPECT_EQ(dynamic_cast<FloorButton&>(element(*g, 1)).strokePush, 1);
    strokeOver(*g, 320, 148);
    EXPECT_TRUE(isOpen(*g, 3));
    EXPECT_TRUE(isOpen(*g, 4));
    ASSERT_TRUE(s.undoReady);

    // Undo takes the count from 2 to 1 and closes gate 4, opened in stroke 2. Gate 3 belongs to
    // stroke 1 and waits for the second undo.
    pressHud(*g, 2);
    EXPECT_EQ(s.strokeCount, 1);
    EXPECT_TRUE(isOpen(*g, 3));
    EXPECT_FALSE(isOpen(*g, 4));
    EXPECT_EQ(colour(gate(*g, 4).tint), "0 0 1 1");
    g->frames(2);
    pressHud(*g, 2);
    EXPECT_EQ(s.strokeCount, 0);
    EXPECT_FALSE(isOpen(*g, 3));
    EXPECT_FALSE(isOpen(*g, 4));
}

TEST(GatesButtons, UndoKeepsGatesThatAnEarlierStrokeOpened) {
    struct Step {
        int stroke;
        const char* press;  // a button to press during the stroke, or "undo" to take it back
        bool open3, open4;
    };
    // Hole 56: button 1 works gate 3, button 2 gate 4.
    const std::vector<Step> steps = {
        {1, "button1", true, false},
        {2, "button1", true, false},  // pressed again: nothing changes
        {2, "button2", true, true},
        {2, "undo", true, false},     // gate 3 opened in stroke 1 and stays open
        {1, "undo", false, false},
        {1, "undo", false, false},    // nothing opened during it: nothing changes
        {1, "button3", false, false}, // no such button on this hole
    };
    auto g = onBox(56);
    HoleState& s = g->hole();
    for (const Step& st : steps) {
        // Set by hand, because opening and closing both go by the current stroke number. Gate 3
        // must keep stroke 1 as its opener when button 1 is pressed again in stroke 2; if the
        // second press took it over, the undo of stroke 2 would close it. Gate state carries over
        // between steps, so their order matters.
        s.strokeCount = st.stroke;
        if (std::string(st.press) == "undo") closeGates(g->scene().play());
        else pressFloorButton(g->scene().play(), st.press);
        g->frames(1);
        EXPECT_EQ(isOpen(*g, 3), st.open3) << st.stroke << " " << st.press;
        EXPECT_EQ(isOpen(*g, 4), st.open4) << st.stroke << " " << st.press;
    }

    // Hole 61: one button opens and closes two gates.
    auto h = onBox(61);
    // Any stroke number will do, as long as it is the same for the press and for the closing.
    h->hole().strokeCount = 3;
    pressFloorButton(h->scene().play(), "button1");
    EXPECT_TRUE(isOpen(*h, 2) && isOpen(*h, 3));
    closeGates(h->scene().play());
    EXPECT_FALSE(isOpen(*h, 2) || isOpen(*h, 3));
}

TEST(GatesButtons, AClosedGateStopsTheBallAndAnOpenOneLetsItThrough) {
    for (bool open : {false, true}) {
        auto g = onBox(56);  // gates 3 and 4 lie across x 214..264 at y 108 and 118
        HoleState& s = g->hole();
        if (open) {
            pressFloorButton(g->scene().play(), "button1");
            pressFloorButton(g->scene().play(), "button2");
        }
        g->frames(1);
        s.ball.body->setPosition(239, 150);
        // At this speed the ball could roll about 200 units, far more than the 50 it needs to get
        // from y 150 past 100, so only a gate can hold it back.
        s.ball.body->setLinearVelocity(0, -400);
        float highest = 1000;
        for (int i = 0; i < 40; ++i) {
            g->frames(1);
            highest = std::min(highest, s.ball.body->position().y);
        }
        // The smallest y is the highest point. A gate is 7 thick, so 118 + 3.5 is the near edge of
        // the first one in the ball's way, and the centre must stay below it on the screen.
        if (open) EXPECT_LT(highest, 100);
        else EXPECT_GT(highest, 118 + 3.5f);
    }
}

TEST(GatesButtons, AMovingButtonIsPressedWhereverItMeetsTheBall) {
    auto g = onBox(59);  // button 1 slides from y 200 to 150 at x 400; its gate is element 2
    HoleState& s = g->hole();
    // The ball lies in the button's path and does not move, so the contact comes from the button's
    // motion alone and without a stroke.
    s.ball.body->setPosition(400, 170);
    EXPECT_FALSE(isOpen(*g, 2));
    const int n = framesUntil(*g, [&] { return gate(*g, 2).open; }, 120);
    EXPECT_GT(n, 20);
    EXPECT_LT(n, 70);
    EXPECT_NEAR(element(*g, 1).y, 170 + 7, 1.5f);  // met where it was: sensor circles of 6 and 1
    EXPECT_EQ(s.strokeCount, 0);
}

// ---------------------------------------------------------------------------------------------
// Drains

// The force given at the exit, from the velocity it left after the step (Box2D's integration:
// v = (F / m) h / (1 + h c) with linear damping c = 2).
eng::Vec2 pushOf(const eng::Body& ball) {
    // Solves that formula for F = v (1 + h c) m / h, with v converted to metres. It holds only if
    // the ball was at rest before the push and exactly one step has passed; a later reading is
    // already damped.
    const float h = 1.0f / 60, c = 2, m = ball.mass();
    const eng::Vec2 v = ball.linearVelocity();
    auto f = [&](float units) { return units / eng::kUnitsPerMetre * (1 + h * c) * m / h; };
    return {f(v.x), f(v.y)};
}

// The default distance allows for the first step after the push, which has moved the ball off the
// exit before it is seen.
bool atPoint(const eng::Body& b, float x, float y, float within = 3) {
    return std::hypot(b.position().x - x, b.position().y - y) < within;
}

TEST(Drains, Hole20KeepsTheUpwardSpeedOfAFastBallOnly) {
    struct Case {
        float vy, push;
    } cases[] = {{-250, 10}, {250, 4}, {-80, 4}};
    // Going up at 250 gives 10, which is 0.04 of the speed. Downward at 250, or upward at only 80,
    // gives 4.
    for (const Case& c : cases) {
        auto g = onBox(20);
        HoleState& s = g->hole();
        eng::Body& ball = *s.ball.body;
        ball.setLinearVelocity(0, c.vy);
        enterDrain(g->scene().play(), s.ballSensor, "levelDrain1");
        EXPECT_TRUE(s.drainTransit);
        // Entering stops the ball at once, so its speed has to be taken before that for the push
        // at the exit.
        EXPECT_EQ(ball.linearVelocity().y, 0);
        g->frames(1);
        // The ball stands still by now. If this second entry counted, the speed of 250 would be
        // lost and the push would be 4 instead of 10.
        enterDrain(g->scene().play(), s.ballSensor, "levelDrain1");  // a second area of the same mouth
        g->frames(12);
        EXPECT_EQ(s.ball.image->alpha, 0);
        EXPECT_TRUE(s.holeTimers.pending(9)) << "the wait sits in slot 9";
        EXPECT_TRUE(atPoint(ball, 110, 148, 0.01f)) << "it waits where it went in";
        // 13 frames have passed already. The 200 ms fade is 12 frames and the 500 ms wait 30,
        // which makes 42 in all.
        const int n = framesUntil(*g, [&] { return atPoint(ball, 130, 118); }, 60);
        EXPECT_NEAR(13 + n, 42, 1) << "200 ms fade and 500 ms wait";
        EXPECT_EQ(s.ball.image->alpha, 1);
        EXPECT_NEAR(pushOf(ball).x, 0, 1e-4);
        EXPECT_NEAR(pushOf(ball).y, c.push, 0.01f) << c.vy;
        EXPECT_TRUE(s.drainTransit) << "the push has only just been applied";
        g->frames(1);
        EXPECT_FALSE(s.drainTransit);
    }
}

TEST(Drains, Hole36LeavesWithoutAWaitAndAlwaysPushesLeft) {
    for (float vx : {300.0f, -300.0f, 0.0f}) {
        auto g = onBox(36);
        HoleState& s = g->hole();
        eng::Body& ball = *s.ball.body;
        ball.setLinearVelocity(vx, 40);
        enterDrain(g->scene().play(), s.ballSensor, "levelDrain1");
        // It leaves fast (about 9 units in its first step) from where it left the start.
        EXPECT_NEAR(framesUntil(*g, [&] { return atPoint(ball, 237, 196, 12); }, 60), 12, 1);
        // The push uses the size of the speed and not its sign: 300 and -300 both give -60, and 0
        // gives none. The vertical speed of 40 has no part in it.
        EXPECT_NEAR(pushOf(ball).x, -0.2f * std::abs(vx), 0.01f) << vx;
        EXPECT_NEAR(pushOf(ball).y, 0, 1e-4);
    }
}

TEST(Drains, Hole18PipesFollowThePicksAndDrain4SendsToTheThird) {
    auto g = onBox(18);
    HoleState& s = g->hole();
    ASSERT_TRUE(s.drainPickA && s.drainPickB);  // drawn when the hole is built
    // The drawn picks are replaced so that the exits below are known.
    s.drainPickA = 2;
    s.drainPickB = 1;
    struct Way {
        const char* drain;
        float x, y;
    } ways[] = {
        {"levelDrain1", 212, 129}, {"levelDrain2", 212, 203}, {"levelDrain3", 320, 58},
        {"levelDrain4", 320, 237}, {"levelDrain3", 320, 129}, {"levelDrain4", 320, 237},
    };
    // The picks last from one run to the next, so the order counts: levelDrain3 leaves at (320,
    // 58) at first and at (320, 129) after levelDrain4 has been used.
    for (const Way& w : ways) {
        // Has to be set for each run, since entering a drain takes the speed away.
        s.ball.body->setLinearVelocity(300, 0);
        enterDrain(g->scene().play(), s.ballSensor, w.drain);
        const int n = framesUntil(*g, [&] { return atPoint(*s.ball.body, w.x, w.y); }, 60);
        EXPECT_NEAR(n, 36, 1) << w.drain;  // 200 ms fade, 400 ms wait
        EXPECT_NEAR(pushOf(*s.ball.body).x, 0.04f * 300, 0.01f);
        // Lets the transit end; an entry during it would be ignored.
        g->frames(2);
    }
    EXPECT_EQ(s.drainPickA, 2);
    EXPECT_EQ(s.drainPickB, 3);
}

TEST(Drains, ADrainWithoutAnEntryDoesNothing) {
    for (auto [hole, drain] : {std::pair{25, "levelDrain2"}, std::pair{1, "levelDrain1"}}) {
        auto g = TestGame::onCourse(hole, kBox);
        g->hole().ball.body->setLinearVelocity(100, 0);
        enterDrain(g->scene().play(), g->hole().ballSensor, drain);
        EXPECT_FALSE(g->hole().drainTransit);
        // A drain that accepts the ball stops it, so the unchanged speed shows that the name was
        // turned down before anything was touched.
        EXPECT_EQ(g->hole().ball.body->linearVelocity().x, 100);
    }
}

// Hole 20 with drain 1 above the start (110, 148): screen x 100..120, y 100..110.
const char* kHole20Drain = "drain 1 rect -140 -48 -120 -38\n";

TEST(Drains, TheBallRollsInAndTheStrokeGoesOnAfterThePipe) {
    auto g = onBox(20, kHole20Drain);
    HoleState& s = g->hole();
    g->drag(240, 150, 240, 180, 4);  // 300 straight up
    ASSERT_GT(framesUntil(*g, [&] { return s.drainTransit; }, 30), 0);
    // Counted from the frame on which the transit is seen: 12 frames of fade and 30 of waiting.
    const int n = framesUntil(*g, [&] { return atPoint(*s.ball.body, 130, 118); }, 60);
    EXPECT_NEAR(n, 42, 1);
    g->frames(3);
    EXPECT_TRUE(s.shotInProgress) << "the push carries the stroke on";
    EXPECT_GT(s.ball.body->position().y, 118 + 1) << "pushed downward";
    ASSERT_TRUE(g->untilRest());
    EXPECT_FALSE(s.drainTransit);
}

TEST(Drains, PreviewBallsTakeThePipeWithoutTheWait) {
    auto g = onBox(20, kHole20Drain);
    HoleState& s = g->hole();
    pressHud(*g, 4);  // sniper power
    ASSERT_TRUE(s.sniperPowerActive);
    g->down(240, 150);
    // The pointer stays down to the end of the test, so the real ball is not struck.
    g->move(240, 180);  // aims 300 straight up; the first preview ball comes 500 ms later
    int out = -1;
    for (int i = 1; i <= 60 && out < 0; ++i) {
        g->frames(1);
        // Places in the list can be empty. The alpha test tells a ball that has come out from one
        // that is still faded.
        for (auto& b : s.helpBalls)
            if (b && atPoint(*b->body, 130, 118) && b->image->alpha == 1) out = i;
    }
    EXPECT_GT(out, 30 + 12) << "launched after 500 ms, out after its 200 ms fade";
    // 500 ms to the launch and the fade make 42 frames, plus a short roll to the mouth. With the
    // 30 frames of waiting it would come out after frame 72, well past this limit.
    EXPECT_LT(out, 30 + 12 + 10) << "no wait";
    // The transit flag, the timer slot and the position belong to the real ball, and a preview
    // must leave them as they were.
    EXPECT_FALSE(s.drainTransit);
    EXPECT_FALSE(s.holeTimers.pending(9));
    EXPECT_TRUE(atPoint(*s.ball.body, 110, 148, 0.01f));
}

}  // namespace
}  // namespace tov
