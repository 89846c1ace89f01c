// The course tools' own rules: the way round a course and what can be seen along it (the way
// player's picture of a hole), and the fragility replays' moved drags.
#include <gtest/gtest.h>

#include <cmath>

#include <regex>

#include "engine/script.h"
#include "tests/support/test_game.h"
#include "tools/player/fragility.h"
#include "tools/solver/course_map.h"
#include "tools/solver/hole_runner.h"
#include "tools/solver/hole_session.h"
#include "tools/solver/search.h"

namespace tov {
namespace {

using solver::CourseMap;

// A box with a bar down from the top wall that leaves a gap at the bottom, and a pond west of it.
// Screen = local + (240, 148).
const std::string kBarCourse =
    "fairway -160 -50  160 -50  160 50  -160 50\n"
    "wall -4 -50  4 -50  4 30  -4 30\n"
    "water -70 -50  -50 -50  -50 -10  -70 -10\n";

const Point kTee{140, 148}, kCup{340, 148};

float toPond(Point p) {
    // Distance from the pond (screen x 170..190, y 98..138).
    const float dx = std::max({170 - p.x, 0.0f, p.x - 190}), dy = std::max({98 - p.y, 0.0f, p.y - 138});
    return std::hypot(dx, dy);
}

TEST(CourseMap, TheWayGoesRoundWallsAndSightStopsAtThem) {
    const CourseSource course = parseCourseSource(kBarCourse, "bar");
    const CourseMap map(course, kCup);
    ASSERT_TRUE(map.reaches(kTee.x, kTee.y));
    EXPECT_GT(map.distance(kTee.x, kTee.y), 200 + 20) << "round the bar is longer than straight through it";

    const auto way = map.way(kTee.x, kTee.y);
    ASSERT_FALSE(way.empty());
    EXPECT_LT(std::hypot(way.back().at.x - kCup.x, way.back().at.y - kCup.y), 8);
    const bool underTheBar = std::any_of(way.begin(), way.end(), [](const auto& w) {
        return std::abs(w.at.x - 240) < 5 && w.at.y > 178 + 3;
    });
    EXPECT_TRUE(underTheBar) << "the way passes through the gap under the bar";

    EXPECT_FALSE(map.inSight(kTee, kCup)) << "the bar hides the cup";
    EXPECT_TRUE(map.inSight(kTee, {230, 190})) << "the gap can be seen";
    EXPECT_FALSE(map.inSight({180, 190}, {180, 90})) << "a straight line over the pond";
    EXPECT_TRUE(map.inSight({300, 100}, kCup));
}

TEST(CourseMap, AWayWithAMarginKeepsOffTheWater) {
    const CourseSource course = parseCourseSource(kBarCourse, "bar");
    // From above the pond's west side, the plain way hugs the pond; with a margin it keeps away.
    const Point from{150, 100};
    for (float margin : {0.0f, 10.0f}) {
        const CourseMap map(course, kCup, {}, {}, margin);
        const auto way = map.way(from.x, from.y);
        ASSERT_FALSE(way.empty());
        float nearest = 1e9f;
        for (const auto& w : way) nearest = std::min(nearest, toPond(w.at));
        if (margin == 0) EXPECT_LT(nearest, 5);
        else EXPECT_GE(nearest, margin - 2);
    }
}

TEST(Fragility, MovesOnlyTheChosenDragEnd) {
    const std::string script = "tap 368 215\ndrag 240 160 189 160 4\nwait 98\ndrag 240 160 204.58 137.43 4\nwait 10\n";
    const auto [dx, dy] = solver::fragilityShift(1, 2);  // 45 degrees
    EXPECT_NEAR(dx, std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(dy, std::sqrt(2.0f), 1e-5);
    EXPECT_EQ(solver::shiftedScript(script, 1, dx, dy),
              "tap 368 215\ndrag 240 160 189 160 4\nwait 98\ndrag 240 160 205.99 138.84 4\nwait 10\nwait 600\n");
    EXPECT_EQ(solver::shiftedScript(script, 0, -1, 0),
              "tap 368 215\ndrag 240 160 188 160 4\nwait 98\ndrag 240 160 204.58 137.43 4\nwait 10\nwait 600\n");
    EXPECT_THROW(solver::shiftedScript(script, 2, 1, 0), std::out_of_range);
}

// A stroke moved to a softer drag reaches the cup later than the stored one, whose script ends just
// after its own ball dropped: the moved replay still has to see the drop (hole 1, 2 units shorter).
TEST(Fragility, AMovedStrokeThatDropsLaterStillCounts) {
    test::TempDir dir("fragility-tail");
    const std::string stored = "drag 240 160 189 160 4\nwait 98\n";
    test::writeFile(dir.path() / "moved.txt", solver::shiftedScript(stored, 0, 2, 0));
    std::string out;
    ASSERT_EQ(test::runGame("--headless --hole 1 --seed 7 --data-dir " + (dir.path() / "data").string() + " --script " +
                                (dir.path() / "moved.txt").string() + " --trace " + (dir.path() / "trace.jsonl").string(),
                            &out),
              0)
        << out;
    EXPECT_NE(test::readFile(dir.path() / "trace.jsonl").find(R"("stars":3)"), std::string::npos);
}

// A stored script is timed by its first seed's game; the others may end later (hole 18 draws its
// pipes), so it runs on well past that end.
TEST(SolutionFile, RunsOnPastTheFirstSeedsEnd) {
    solver::Solution s;
    s.found = true;
    s.strokes = 1;
    s.seeds = {7, 1};
    s.plan = {{0, 0, 51}};  // no wait, 0 degrees, drag 51
    s.outcome.script = "drag 240 160 189 160 4\nwait 98\n";
    const std::string file = solver::solutionFile(1, s);
    const std::string tail = file.substr(file.rfind("wait 98\n"));
    EXPECT_EQ(tail, "wait 98\nwait " + std::to_string(solver::kSolutionTailFrames) + "\n");
    EXPECT_GE(solver::kSolutionTailFrames, 300);
}

const std::filesystem::path kSolutions = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "solutions";

// A tool's game plays a whole hole, saves included, without making its documents folder.
TEST(HoleRunner, AGameTouchesNoDocumentsFolder) {
    solver::RunnerOptions o;
    o.hole = 1;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    test::TempDir dir("tool-game");
    const auto docs = dir.path() / "docs";
    solver::HoleSession game(o, docs, 7);
    ASSERT_TRUE(game.onPlayScene());
    game.dismissTutorial();
    ASSERT_TRUE(game.waitSettled(600));
    const eng::Vec2 tee = game.ballAt();
    ASSERT_TRUE(game.strike(solver::dragFor(0, 40)));
    ASSERT_TRUE(game.waitSettled(2400));
    EXPECT_NE(game.ballAt().x, tee.x) << "the stroke was played";
    EXPECT_FALSE(std::filesystem::exists(docs));
}

// The model player's command, end to end: its figures for a hole, and a table row.
TEST(ModelPlayerCommand, PlaysAHoleAndPrintsItsRow) {
    std::string out;
    ASSERT_EQ(test::runProgram(TOVARIN_PLAYER_BINARY, "--hole 2 --games 6 --workers 2", &out), 0) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(line player: mean [0-9.]+ strokes, three stars [0-9]+ %)"))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(way  player: mean [0-9.]+ strokes)"))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(stroke 2: [0-8]/8 at 1 [0-8]/8 at 2)"))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(\| 2 \| 2 \| 2 \| [0-9]+ % \| [0-9]+ % \| [0-9]+ % \| [0-9]+ % \| [0-8]/8 \|)")))
        << out;

    // The same seed plays the same games; spread lines say it.
    std::string again;
    ASSERT_EQ(test::runProgram(TOVARIN_PLAYER_BINARY, "--hole 2 --games 6 --workers 3", &again), 0);
    auto figures = [](const std::string& text) { return text.substr(0, text.find("\n\n")); };
    EXPECT_EQ(figures(again), figures(out));

    EXPECT_EQ(test::runProgram(TOVARIN_PLAYER_BINARY, "--hole 200", &out), 2) << out;
}

// Pinning records the rest points and the end frame of a stored solution without a search.
TEST(SolverPin, RecordsWhereTheBallRests) {
    test::TempDir dir("pin");
    const std::string stored = test::readFile(kSolutions / "level13.txt");
    std::string unpinned;
    std::istringstream in(stored);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# pinned", 0) != 0) unpinned += line + "\n";
    test::writeFile(dir.path() / "level13.txt", unpinned);
    std::string out;
    ASSERT_EQ(test::runProgram(TOVARIN_SOLVER_BINARY, "--hole 13 --pin --out " + dir.path().string(), &out), 0) << out;
    EXPECT_EQ(test::readFile(dir.path() / "level13.txt"), stored) << out;

    // A solution that no longer holes for three stars (its first stroke made a weak one) is not
    // pinned, and says so.
    const std::string shortOne = std::regex_replace(unpinned, std::regex("\\ndrag [^\\n]*"), "\ndrag 240 160 230 170 4",
                                                    std::regex_constants::format_first_only);
    test::writeFile(dir.path() / "level13.txt", shortOne);
    EXPECT_EQ(test::runProgram(TOVARIN_SOLVER_BINARY, "--hole 13 --pin --out " + dir.path().string(), &out), 1);
    EXPECT_NE(out.find("not pinned"), std::string::npos) << out;
    EXPECT_EQ(test::readFile(dir.path() / "level13.txt"), shortOne);
}

}  // namespace
}  // namespace tov
