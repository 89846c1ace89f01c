#pragma once
// The rules of play that differ from hole to hole and cup to cup (the tutorial holes and their
// texts, boosts and tokens, the cups' names and what follows each), the course frame and the
// tutorial button, as courses/hole_rules.json gives them.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "courses/course_source.h"

namespace tov {

struct BoostAvailability {
    bool mega = false, sniper = false, swing = false;
    bool undo = false;        // armed once the first stroke has come to rest
    bool usesTokens = false;  // every use of a boost or of undo costs a token
};

struct TutorialWord {
    std::string text;
    std::array<float, 3> colour{0, 0, 0};
    float x = 0;  // where the word sits when there is no font to measure it with
};

struct TutorialRow {
    float y = 0;
    std::vector<TutorialWord> words;
};

struct TutorialPicture {
    std::string file;
    float y = 0;
};

// The panel a hole opens with; play starts when it is closed.
struct Tutorial {
    std::vector<TutorialPicture> pictures;
    std::vector<TutorialRow> rows;
};

// What the hole grid's next button leads to.
enum class NextOfCup { Cup, Season, None };

struct CupRules {
    int cup = 0;
    std::string name;         // "Beginner", ...
    std::string button;       // its button on the cup selection, also the button's id
    std::string title;        // the title image of its hole grid
    NextOfCup next = NextOfCup::None;
};

struct CourseFrame {
    float width = 0, height = 0;  // the course picture, in content units
    float x = 0, y = 0;           // its centre on the screen
};

class HoleRules {
public:
    // Reads courses/hole_rules.json from a courses folder; throws std::runtime_error naming the
    // file and the fault when it cannot be read.
    static HoleRules load(const std::filesystem::path& coursesDir);
    static HoleRules parse(const std::string& json, const std::string& fileName);

    BoostAvailability boosts(int hole) const;
    // The tutorial panel the hole opens with, if any.
    const Tutorial* tutorial(int hole) const;
    bool hasTutorial(int hole) const { return tutorial(hole) != nullptr; }

    // Cups with courses, from cup 1 on.
    const std::vector<CupRules>& cups() const { return cups_; }
    const CupRules* cup(int n) const;
    const CupRules* cupOfButton(const std::string& button) const;
    // The cup the next button of a cup's hole grid leads to (nothing at the end of a season).
    std::optional<int> nextCupOf(int cup) const;

    const CourseFrame& courseFrame() const { return frame_; }
    Point tutorialButton() const { return tutorialButton_; }

private:
    struct HoleRange {
        int from = 1;
        std::optional<int> to;  // open-ended: every later hole
        BoostAvailability boosts;
        std::optional<Tutorial> tutorial;
    };
    const HoleRange* rangeOf(int hole) const;

    std::vector<HoleRange> holes_;
    std::vector<CupRules> cups_;
    CourseFrame frame_;
    Point tutorialButton_;
};

}  // namespace tov
