// The way player on courses of the test's own: it opens gates by their buttons before it goes for
// the cup, it waits for a line clear of moving walls, and it strikes out of sand. A hand without
// error, so the course decides.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "courses/layouts.h"
#include "tests/support/test_game.h"
#include "tools/player/model_player.h"

namespace tov {
namespace {

using solver::HandErrors;
using solver::ModelPlayer;
using solver::PlayerForm;

std::shared_ptr<const CourseLibrary> withCourse(int hole, const std::string& text) {
    auto sources = test::gameSourcesWithout(hole);
    sources.push_back(parseCourseSource(text, "level" + std::to_string(hole)));
    return test::libraryWith(std::move(sources));
}

solver::RunnerOptions runnerFor(int hole, const std::string& course) {
    solver::RunnerOptions o;
    o.hole = hole;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    o.courses = withCourse(hole, course);
    return o;
}

const std::string kBox =
    "fairway -160 -100  160 -100  160 100  -160 100\n"
    "wall -167 -107  167 -107  167 -100  -167 -100\n"
    "wall -167 100  167 100  167 107  -167 107\n"
    "wall -167 -107  -160 -107  -160 107  -167 107\n"
    "wall 160 -107  167 -107  167 107  160 107\n";

// Hole 56's two gates stand one above the other in the only gap of a wall between the tee (below)
// and the cup (above): both buttons must be pressed first.
TEST(WayPlayer, PressesTheButtonsThatOpenTheWay) {
    const std::string course = kBox +
                               "wall -160 -44  -26 -44  -26 -36  -160 -36\n"
                               "wall 24 -44  160 -44  160 -36  24 -36\n";
    ModelPlayer player(runnerFor(56, course), std::nullopt, HandErrors{0, 0, 0});
    const solver::ModelGame g = player.play(PlayerForm::Way, 7, 1);
    EXPECT_TRUE(g.holed);
    EXPECT_GE(g.strokes, 3) << "two buttons, then the cup";
    EXPECT_LE(g.strokes, 5);
}

// Hole 3's bridge slides up and down its channel, and the straight line from the tee to the cup
// crosses the channel: struck at once the ball drowns; the way player waits for the bridge and
// holes in one.
TEST(WayPlayer, WaitsForTheBridge) {
    solver::RunnerOptions o;
    o.hole = 3;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    solver::HoleRunner runner(o);
    const Point tee = holeLayout(3).start, cup = holeLayout(3).holePoint;
    ASSERT_EQ(tee.y, cup.y);
    int holedAtOnce = 0;
    for (double length = 30; length <= 70; length += 2) holedAtOnce += runner.play({{0, 0, length}}).holed;
    ASSERT_EQ(holedAtOnce, 0) << "the bridge is away when the ball first lies still";

    ModelPlayer player(o, std::nullopt, HandErrors{0, 0, 0});
    const solver::ModelGame g = player.play(PlayerForm::Way, 7, 1);
    EXPECT_TRUE(g.holed);
    EXPECT_EQ(g.strokes, 1);
}

// A hand that errs by up to 3 frames: the way player strikes a little into a mover's window, not
// at the first moment it would just make it, so the error seldom costs it the window. Hole 36's
// scissors open for about 22 frames a loop.
TEST(WayPlayer, StrikesInsideAMoversWindowNotAtItsEdge) {
    solver::RunnerOptions o;
    o.hole = 36;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    ModelPlayer player(o, std::nullopt, HandErrors{0, 0, 3});
    int strokes = 0;
    for (std::uint64_t hand = 1; hand <= 10; ++hand) strokes += player.play(PlayerForm::Way, 7, hand).strokes;
    // Struck at the first moment that would just make it, these ten games took 41 strokes.
    EXPECT_LE(strokes, 33);
}

// Hole 95's bridges: the pace that would stop the ball just past the near channel is too slow to
// be carried over before the deck moves on, so every moment drowns at it; the way player strikes
// more briskly and gets over, and finishes the hole.
TEST(WayPlayer, CrossesABridgeBrisklyEnoughToBeCarriedOver) {
    solver::RunnerOptions o;
    o.hole = 95;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    ModelPlayer player(o, std::nullopt, HandErrors{0, 0, 0});
    const solver::ModelGame g = player.play(PlayerForm::Way, 7, 1);
    EXPECT_TRUE(g.holed);
    EXPECT_LE(g.strokes, 7) << "it crosses out and home";
}

// Hole 98's tee lies 41 units deep in a sand bed that stops short of the cup, 63 units away: the
// paces the felt would ask for all stop in the sand or short of the cup, and the way player
// holes in one only if it strikes harder than that.
TEST(WayPlayer, StrikesOutOfSandHarderThanTheFeltAsks) {
    ModelPlayer player(runnerFor(98, kBox + "sand rect -160 20  160 100\n"), std::nullopt, HandErrors{0, 0, 0});
    const solver::ModelGame g = player.play(PlayerForm::Way, 7, 1);
    EXPECT_TRUE(g.holed);
    EXPECT_EQ(g.strokes, 1);
}

// A hand without error on the line plays the stored solution stroke for stroke.
TEST(LinePlayer, WithoutErrorPlaysTheStoredLine) {
    solver::RunnerOptions o;
    o.hole = 13;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    std::ifstream in(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "solutions" / "level13.txt");
    std::stringstream text;
    text << in.rdbuf();
    const solver::StoredSolution stored = solver::readSolution(text.str());
    ASSERT_EQ(stored.strokes.size(), 3u);
    ModelPlayer player(o, stored, HandErrors{0, 0, 0});
    const solver::ModelGame g = player.play(PlayerForm::Line, stored.seeds.front(), 1);
    EXPECT_TRUE(g.holed);
    EXPECT_EQ(g.strokes, 3);
    EXPECT_EQ(g.lineStrokes, 3) << "every stroke from the line";
    // Where the solution's ball lay before its second and third strokes, and at the end: the pins.
    const auto& rests = player.lineRests(stored.seeds.front());
    const solver::Pin* pin = stored.pinFor(stored.seeds.front());
    ASSERT_NE(pin, nullptr);
    ASSERT_EQ(rests.size(), 3u);
    ASSERT_EQ(pin->rests.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(rests[i].x, pin->rests[i].first, 0.01);
        EXPECT_NEAR(rests[i].y, pin->rests[i].second, 0.01);
    }
}

}  // namespace
}  // namespace tov
