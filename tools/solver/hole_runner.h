#pragma once
// One hole played in-process through the real play scene, headless. The strokes of a plan are fed
// to the engine frame by frame exactly as an input script feeds them (a touch goes in at the start
// of its frame), and the frames at which things happened are kept, so that the same play comes out
// as a script that `tovarin --headless --hole N --script FILE` replays frame for frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "courses/physics_data.h"

namespace tov::solver {

// Where every aim starts: the middle of the play area, so that a release up to 70 units away in any
// direction is still well inside the screen.
inline constexpr float kAnchorX = 240, kAnchorY = 160;
inline constexpr int kDragSteps = 4;

// A drag as a script line gives it, numbers already read back from their text.
struct Drag {
    float x1 = kAnchorX, y1 = kAnchorY, x2 = kAnchorX, y2 = kAnchorY;
    int steps = kDragSteps;
    std::string line() const;  // "drag X1 Y1 X2 Y2 N"
};

// The drag that strikes in direction `degrees` (screen: 0 right, 90 down) with drag length
// `length` (10..70; the ball leaves at 10 times that), released exactly where its text says.
Drag dragFor(double degrees, double length);

// One stroke of a plan: once the ball has lain still for kSettleFrames frames (as a player waits
// for it), wait this many frames more, then drag.
struct StrokePlan {
    int wait = 0;
    double degrees = 0, length = 0;
};

struct StrokeOutcome {
    bool struck = false;
    int downFrame = 0;     // the frame of the touch that began the aim
    int strikeFrame = 0;   // the frame of the release (the game's "strokePlayed")
    int restFrame = 0;     // the frame the ball came to rest (the game's "ballAtRest"); 0 if it dropped in first
    float atRestX = 0, atRestY = 0;  // where it came to rest then
    int endFrame = 0;      // the frame before the next aim, or the hole's end
    // Where the next stroke starts: the rest point once the ball has lain still (or dropped in).
    float fromX = 0, fromY = 0, restX = 0, restY = 0;
    bool drowned = false;
    bool drained = false;
    unsigned opened = 0;   // at rest: bit k - 1 for each floor button k whose gates are open
    // Closest the ball came to dropping in: distance from the hole point plus a penalty for speed
    // above the capture speed while near it.
    float nearMiss = 1e9f;
};

struct PlayOutcome {
    std::vector<StrokeOutcome> strokes;
    bool holed = false;
    bool failed = false;   // a planned stroke could not be played (aim cancelled, hole over, no rest)
    int strokesPlayed = 0;
    int stars = 0;
    int endFrame = 0;      // the frame of the end of the hole (the game's "holeEnded"), when holed
    int lastFrame = 0;     // the last frame the play needs (a few after the end of the hole when holed)
    std::string script;    // the same play as input script lines
    float restX() const { return strokes.empty() ? 0 : strokes.back().restX; }
    float restY() const { return strokes.empty() ? 0 : strokes.back().restY; }
};

struct RunnerOptions {
    int hole = 1;
    std::filesystem::path assetsDir;
    std::shared_ptr<const CourseLibrary> courses;
    std::uint64_t seed = 7;
    int maxRollFrames = 60 * 40;  // a stroke that has not come to rest by then fails
};

// Plays plans on fresh games, one at a time, each in a documents folder of the runner's own.
class HoleRunner {
public:
    explicit HoleRunner(RunnerOptions options);
    ~HoleRunner();
    HoleRunner(const HoleRunner&) = delete;
    HoleRunner& operator=(const HoleRunner&) = delete;

    // Plays the plan from the start marker on a fresh play scene whose random numbers start from
    // `seed`. Stops once the last planned stroke's ball lies still, or at the end of the hole.
    PlayOutcome play(const std::vector<StrokePlan>& plan, std::uint64_t seed);
    PlayOutcome play(const std::vector<StrokePlan>& plan) { return play(plan, options_.seed); }

    const RunnerOptions& options() const { return options_; }

private:
    RunnerOptions options_;
    std::filesystem::path dataDir_;
};

}  // namespace tov::solver
