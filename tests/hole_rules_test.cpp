// The rules file of the holes and cups: what the game reads from it, and the faults that stop it.
#include <gtest/gtest.h>

#include <filesystem>

#include "courses/hole_rules.h"

namespace tov {
namespace {

// Exercises the rules from both sides. One test loads the real courses folder with HoleRules::load
// and spot-checks lookups by cup, button, and hole; the other hands small JSON texts to
// HoleRules::parse, each expected to throw.
const std::filesystem::path kCourses = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses";

TEST(HoleRules, TheCupsAndWhatFollowsEach) {
    const HoleRules r = HoleRules::load(kCourses);
    ASSERT_EQ(r.cups().size(), 6u);
    EXPECT_EQ(r.cup(1)->name, "Beginner");
    EXPECT_EQ(r.cupOfButton("buttonHexagon.png")->cup, 5);
    EXPECT_EQ(r.cupOfButton("buttonComingSoon.png"), nullptr);
    // 4 and 6 each end a chain; 7 is past the six cups and also gives nullopt, not an error.
    const std::pair<int, std::optional<int>> next[] = {{1, 2}, {3, 4}, {4, std::nullopt}, {5, 6}, {6, std::nullopt}, {7, std::nullopt}};
    for (auto [cup, to] : next) EXPECT_EQ(r.nextCupOf(cup), to) << cup;
    EXPECT_EQ(r.tutorial(4)->rows.back().words.front().text, "Try them out for");
    EXPECT_TRUE(r.boosts(216).usesTokens) << "the last range covers every later hole";
}

TEST(HoleRules, AFaultyFileIsRefusedNamingIt) {
    // Shared by all cases, so only the appended "holes" list differs; the trailing comma joins it
    // on.
    const std::string frame = R"("courseFrame": {"width": 480, "height": 215, "x": 240, "y": 148},
        "tutorialButton": {"x": 368, "y": 215}, "closingWords": [],
        "cups": [{"cup": 1, "name": "A", "button": "a.png", "title": "t.png", "next": "none"}],)";
    // In order: hole 4 is left uncovered, a range follows one without "to", nothing covers holes
    // after 3, and a boost name is unknown.
    const struct {
        const char* holes;
        const char* fault;
    } cases[] = {
        {R"([{"from": 1, "to": 3, "boosts": []}, {"from": 5, "boosts": []}])", "hole ranges"},
        {R"([{"from": 1, "boosts": []}, {"from": 2, "boosts": []}])", "hole ranges"},
        {R"([{"from": 1, "to": 3, "boosts": []}])", "open-ended"},
        {R"([{"from": 1, "boosts": ["teleport"]}])", "unknown boost"},
    };
    for (const auto& c : cases) {
        try {
            HoleRules::parse("{" + frame + R"("holes": )" + c.holes + "}", "rules.json");
            ADD_FAILURE() << "accepted " << c.holes;
        } catch (const std::runtime_error& e) {
            // The prefix is the name passed as parse's second argument.
            EXPECT_NE(std::string(e.what()).find("rules.json: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tov
