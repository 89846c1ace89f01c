// The solver's runner and the game binary must agree on every stroke: the same plan, played by the
// runner in-process and by the game from the script the runner wrote, gives the same strokes, the
// same rest points in the same frames and the same end of the hole in the trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "courses/layouts.h"
#include "tests/support/test_game.h"
#include "tools/solver/hole_runner.h"

namespace tov {
namespace {

using solver::StrokePlan;
using test::readFile;
using test::runGame;
using test::TempDir;

struct RunnerCase {
    const char* name;
    int hole;
    std::vector<StrokePlan> plan;
    std::uint64_t seed = 7;
    bool drowns = false;  // every stroke of the plan is lost in water
};

void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }

const RunnerCase kCases[] = {
    // Comes to rest in the cup's pull and creeps in some frames later: holed, as in the game.
    {"creepsIn", 1, {{0, 359, 53}}},
    {"straightIn", 1, {{0, 0, 51}}},
    {"stopsShort", 1, {{0, 0, 20}, {0, 5, 14}}},
    {"threeStrokes", 13, {{0, 357.5, 47.04}, {0, 275, 70}, {0, 295, 42}}},
    {"throughDrains", 18, {{0, 318.75, 61.6}, {0, 30, 42}}, 3},
    {"acrossTheMovingBridge", 3, {{30, 0, 51}}},
    // Struck while the bridge is away, or short of the lake's end: lost, and put back on the tee.
    {"underTheBridge", 3, {{60, 0, 51}, {100, 0, 51}}, 7, true},
    {"intoTheLake", 7, {{0, 351, 51.2}, {0, 348, 52}}, 7, true},
    {"afterATutorial", 5, {{0, 0, 40}, {10, 90, 30}}},
};

class RunnerAgreesWithGame : public testing::TestWithParam<RunnerCase> {};

TEST_P(RunnerAgreesWithGame, StrokeForStroke) {
    const RunnerCase& c = GetParam();
    solver::RunnerOptions o;
    o.hole = c.hole;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    solver::HoleRunner runner(o);
    const solver::PlayOutcome out = runner.play(c.plan, c.seed);
    ASSERT_FALSE(out.failed);
    ASSERT_EQ(out.strokes.size(), c.plan.size());

    TempDir dir("runner");
    const auto script = dir.path() / "script.txt", trace = dir.path() / "trace.jsonl";
    { std::ofstream(script) << out.script; }
    std::string output;
    ASSERT_EQ(runGame("--headless --seed " + std::to_string(c.seed) + " --hole " + std::to_string(c.hole) + " --data-dir " +
                          (dir.path() / "data").string() + " --script " + script.string() + " --trace " + trace.string(),
                      &output),
              0)
        << output;

    std::vector<int> played;
    std::vector<nlohmann::json> rests, ends;
    std::istringstream in(readFile(trace));
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["event"] == "strokePlayed") played.push_back(j["frame"].get<int>());
        if (j["event"] == "ballAtRest") rests.push_back(j);
        if (j["event"] == "holeEnded") ends.push_back(j);
    }
    ASSERT_EQ(played.size(), out.strokes.size()) << out.script;
    size_t r = 0;
    for (size_t i = 0; i < out.strokes.size(); ++i) {
        SCOPED_TRACE("stroke " + std::to_string(i + 1));
        const solver::StrokeOutcome& so = out.strokes[i];
        EXPECT_EQ(played[i], so.strikeFrame);
        if (c.drowns) {
            EXPECT_TRUE(so.drowned);
        }
        if (so.restFrame == 0) continue;  // dropped in without coming to rest
        ASSERT_LT(r, rests.size());
        EXPECT_EQ(rests[r]["frame"].get<int>(), so.restFrame);
        EXPECT_EQ(rests[r]["x"].get<float>(), so.atRestX);
        EXPECT_EQ(rests[r]["y"].get<float>(), so.atRestY);
        ++r;
    }
    EXPECT_EQ(r, rests.size()) << "the game came to rest more often than the runner saw";
    ASSERT_EQ(ends.size(), out.holed ? 1u : 0u);
    if (out.holed) {
        EXPECT_EQ(ends[0]["frame"].get<int>(), out.endFrame);
        EXPECT_EQ(ends[0]["strokes"].get<int>(), out.strokesPlayed);
        EXPECT_EQ(ends[0]["stars"].get<int>(), out.stars);
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, RunnerAgreesWithGame, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RunnerCase>& i) { return std::string(i.param.name); });

// The runner waits for the ball to lie still before it strikes again, as a player does: a ball
// that comes to rest in the cup's pull is holed, not struck a second time.
TEST(RunnerWaits, ForACreepingBallToDropIn) {
    solver::RunnerOptions o;
    o.hole = 1;
    o.assetsDir = TOVARIN_ASSETS_DIR;
    solver::HoleRunner runner(o);
    const solver::PlayOutcome out = runner.play({{0, 359, 53}, {0, 180, 30}});
    EXPECT_FALSE(out.failed);
    EXPECT_TRUE(out.holed);
    EXPECT_EQ(out.strokesPlayed, 1);
    ASSERT_EQ(out.strokes.size(), 1u);
    EXPECT_GT(out.strokes[0].restFrame, 0) << "the ball came to rest before it dropped in";
    EXPECT_GT(out.endFrame, out.strokes[0].restFrame);
}

}  // namespace
}  // namespace tov
