// Every stored solution under courses/solutions, replayed through the game binary headless as a
// player's input script, must hole the ball within the hole's star limit (three stars), and under
// each of its seeds bring the ball to rest where its pins say, to 0.01 unit, and end the hole in
// the frame they say: a change that moves the ball anywhere shows here, even when it still drops.
// Every course has a stored solution.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "courses/layouts.h"
#include "tests/support/test_game.h"
#include "tools/solver/solution_file.h"

namespace tov {
namespace {

using solver::Pin;
using test::readFile;
using test::runGame;
using test::TempDir;

const std::filesystem::path kCourseDir = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses";

struct StoredFile {
    int hole;
    std::filesystem::path file;
};

void PrintTo(const StoredFile& s, std::ostream* os) { *os << s.file.filename().string(); }

// The files in `dir` named like "level12.txt", by hole.
std::vector<StoredFile> filesByHole(const std::filesystem::path& dir, const std::string& extension) {
    std::vector<StoredFile> out;
    std::error_code ec;
    const std::regex name("level([0-9]+)\\" + extension);
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back({std::stoi(m[1]), e.path()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.hole < b.hole; });
    return out;
}

class Replays : public testing::TestWithParam<StoredFile> {};

TEST_P(Replays, HoleTheBallForThreeStarsWhereThePinsSay) {
    const StoredFile& s = GetParam();
    ASSERT_GE(s.hole, 1);
    ASSERT_LE(s.hole, kCourseHoles);
    const solver::StoredSolution stored = solver::readSolution(readFile(s.file));
    const std::string repin = "tovarin_solver --hole " + std::to_string(s.hole) + " --pin";
    for (std::uint64_t seed : stored.seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir("replay");
        const auto trace = dir.path() / "trace.jsonl";
        std::string output;
        const int code = runGame("--headless --seed " + std::to_string(seed) + " --hole " + std::to_string(s.hole) +
                                     " --data-dir " + (dir.path() / "data").string() + " --script " + s.file.string() +
                                     " --trace " + trace.string(),
                                 &output);
        ASSERT_EQ(code, 0) << output;
        std::vector<nlohmann::json> ends;
        solver::ScriptReplay replay;
        std::istringstream in(readFile(trace));
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j["event"] == "holeEnded") ends.push_back(j);
            if (j["event"] == "strokePlayed") replay.strokeFrames.push_back(j["frame"].get<int>());
            if (j["event"] == "ballAtRest")
                replay.rests.push_back({j["frame"].get<int>(), j["x"].get<double>(), j["y"].get<double>()});
        }
        ASSERT_EQ(ends.size(), 1u) << "the hole did not end\n" << output;
        EXPECT_EQ(ends[0]["hole"], s.hole);
        EXPECT_EQ(ends[0]["stars"], 3) << ends[0].dump();
        EXPECT_LE(ends[0]["strokes"].get<int>(), starLimit(s.hole));
        EXPECT_EQ(ends[0]["strokes"].get<int>(), static_cast<int>(replay.strokeFrames.size()));

        replay.endFrame = ends[0]["frame"].get<int>();
        const Pin* pin = stored.pinFor(seed);
        ASSERT_NE(pin, nullptr) << "no pins for this seed: record them with " << repin;
        EXPECT_EQ(solver::pinLine(solver::pinOf(seed, replay)), solver::pinLine(*pin))
            << "the ball no longer rests where the solution was pinned; once the change is meant, " << repin;
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, Replays, testing::ValuesIn(filesByHole(kCourseDir / "solutions", ".txt")),
                         [](const testing::TestParamInfo<StoredFile>& i) { return "level" + std::to_string(i.param.hole); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replays);

TEST(Replays, EveryCourseHasAStoredSolution) {
    const auto courses = filesByHole(kCourseDir / "holes", ".course");
    ASSERT_FALSE(courses.empty());
    for (const StoredFile& c : courses)
        EXPECT_TRUE(std::filesystem::exists(kCourseDir / "solutions" / ("level" + std::to_string(c.hole) + ".txt")))
            << "hole " << c.hole << " has a course but no stored solution: tovarin_solver --hole " << c.hole << " --write";
}

TEST(Replays, PinsReadBackAsWritten) {
    const std::string text =
        "# Hole 2: ...\n# seeds: 7 12\n# stroke 1: ...\ndrag 240 160 189 160 4\nwait 98\n";
    const Pin a{7, {{280.01, 189.42}, {-3.5, 0}}, 247}, b{12, {}, 90};
    const std::string pinned = solver::withPins(text, {a, b});
    const solver::StoredSolution s = solver::readSolution(pinned);
    ASSERT_NE(s.pinFor(7), nullptr);
    EXPECT_EQ(*s.pinFor(7), a);
    EXPECT_EQ(*s.pinFor(12), b);
    ASSERT_EQ(s.strokes.size(), 1u);
    // The drag as the line player replays it: from the script's first frame, straight right, 51 long.
    EXPECT_EQ(s.strokes[0].downFrame, 1);
    EXPECT_NEAR(s.strokes[0].degrees, 0, 1e-9);
    EXPECT_NEAR(s.strokes[0].length, 51, 1e-6);
    // Pinning again replaces the old pins rather than adding to them, and the script is unchanged.
    EXPECT_EQ(solver::withPins(pinned, {a, b}), pinned);
    EXPECT_NE(pinned.find("# pinned seed 7: rest 280.01 189.42, rest -3.50 0.00; end frame 247\n"), std::string::npos);
    EXPECT_NE(pinned.find("drag 240 160 189 160 4\nwait 98\n"), std::string::npos);
}

}  // namespace
}  // namespace tov
