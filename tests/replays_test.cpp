// Every stored solution under courses/solutions, replayed through the game binary headless as a
// player's input script, must hole the ball within the hole's star limit: three stars.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "courses/layouts.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::readFile;
using test::runGame;
using test::TempDir;

struct StoredSolution {
    int hole;
    std::filesystem::path file;
};

void PrintTo(const StoredSolution& s, std::ostream* os) { *os << s.file.filename().string(); }

std::vector<StoredSolution> storedSolutions() {
    std::vector<StoredSolution> out;
    const auto dir = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "solutions";
    std::error_code ec;
    static const std::regex name(R"(level([0-9]+)\.txt)");
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back({std::stoi(m[1]), e.path()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.hole < b.hole; });
    return out;
}

// The seeds a solution was proven with, one for each random pick its hole makes when it is built
// ("# seeds: 7 12 ..."); a hole that draws nothing has one.
std::vector<std::string> seedsOf(const std::string& text) {
    std::vector<std::string> seeds;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# seeds:", 0) != 0) continue;
        std::istringstream words(line.substr(8));
        for (std::string w; words >> w;) seeds.push_back(w);
    }
    if (seeds.empty()) seeds.push_back("1");
    return seeds;
}

class Replays : public testing::TestWithParam<StoredSolution> {};

TEST_P(Replays, HoleTheBallForThreeStars) {
    const StoredSolution& s = GetParam();
    ASSERT_GE(s.hole, 1);
    ASSERT_LE(s.hole, kCourseHoles);
    for (const std::string& seed : seedsOf(readFile(s.file))) {
        TempDir dir("replay");
        const auto trace = dir.path() / "trace.jsonl";
        std::string output;
        const int code = runGame("--headless --seed " + seed + " --hole " + std::to_string(s.hole) + " --data-dir " +
                                     (dir.path() / "data").string() + " --script " + s.file.string() + " --trace " +
                                     trace.string(),
                                 &output);
        ASSERT_EQ(code, 0) << output;
        std::vector<nlohmann::json> ends;
        int strokes = 0;
        std::istringstream in(readFile(trace));
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j["event"] == "holeEnded") ends.push_back(j);
            if (j["event"] == "strokePlayed") ++strokes;
        }
        ASSERT_EQ(ends.size(), 1u) << "seed " << seed << ": the hole did not end\n" << output;
        EXPECT_EQ(ends[0]["hole"], s.hole);
        EXPECT_EQ(ends[0]["stars"], 3) << "seed " << seed << ": " << ends[0].dump();
        EXPECT_LE(ends[0]["strokes"].get<int>(), starLimit(s.hole));
        EXPECT_EQ(ends[0]["strokes"].get<int>(), strokes);
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, Replays, testing::ValuesIn(storedSolutions()),
                         [](const testing::TestParamInfo<StoredSolution>& i) { return "level" + std::to_string(i.param.hole); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replays);

}  // namespace
}  // namespace tov
