#pragma once
// The model player: a player of a hole, seeded, with a hand that errs, played on the real play
// scene headless. Two forms, neither with boosts:
//   - the line player knows the stored solution and plays its strokes, each with the hand's
//     errors, for as long as its ball stays on the solution's line; off the line it plays on as
//     the way player;
//   - the way player reads the picture: it aims at the farthest point of the way to the cup that it
//     can see in a straight line (or at the cup itself), waits for a line clear of moving elements,
//     and chooses the pace that would stop there or drop in without error.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "courses/element_tables.h"
#include "tools/solver/course_map.h"
#include "tools/solver/hole_runner.h"
#include "tools/solver/hole_session.h"
#include "tools/solver/solution_file.h"

namespace tov::solver {

enum class PlayerForm { Line, Way };

// The hand's errors, each uniform in +-: degrees of aim, a share of drag length, frames of timing.
struct HandErrors {
    double degrees = 3, power = 0.10;
    int frames = 3;
};

// A ball this far from where the solution's ball lay is off the line.
inline constexpr float kOffLineDistance = 12;

struct ModelGame {
    int strokes = 0;            // strokes played
    bool holed = false;         // within seven strokes
    int lineStrokes = 0;        // strokes played from the stored line before leaving it
};

class ModelPlayer {
public:
    // `solution`: the stored solution (the line player needs it; the way player does not).
    ModelPlayer(RunnerOptions runner, std::optional<StoredSolution> solution, HandErrors errors = {});
    ~ModelPlayer();

    // One game from the tee. `gameSeed` seeds the game's own random picks; `handSeed` the errors.
    ModelGame play(PlayerForm form, std::uint64_t gameSeed, std::uint64_t handSeed);

    // Where the solution's ball lay before each of its strokes after the first, and after its
    // last (replayed once per seed, without error).
    const std::vector<eng::Vec2>& lineRests(std::uint64_t seed);

private:
    struct Strike {
        int downFrame;  // the frame of the first touch
        Drag drag;
    };
    struct Trial {
        bool holed = false, drowned = false, struck = false;
        eng::Vec2 rest{};
    };
    struct WayChoice {
        Point target;
        bool cup = false;
        // A drain's mouth: any pace that drops the ball in will do, the one whose ball comes out
        // and rests nearest the cup by the way best.
        const CourseMap* drainMap = nullptr;
    };

    // A fresh game that has played `history` exactly; the tutorial dismissed where there is one.
    std::unique_ptr<HoleSession> replay(std::uint64_t seed, const std::vector<Strike>& history);
    // Plays `history` then one stroke more without error, and where it ended.
    Trial trial(std::uint64_t seed, const std::vector<Strike>& history, int downFrame, double degrees, double length);
    // The way player's stroke from where the ball lies in `game` (settled): wait, direction, length.
    StrokePlan wayStroke(HoleSession& game, std::uint64_t seed, const std::vector<Strike>& history);
    WayChoice chooseTarget(HoleSession& game);
    std::optional<WayChoice> chooseTarget(HoleSession& game, float waterMargin, float sightWaterMargin);
    const CourseMap& mapFor(const std::vector<int>& closedGates, std::optional<int> button, float waterMargin);

    RunnerOptions runner_;
    std::optional<StoredSolution> solution_;
    HandErrors errors_;
    const HoleElements* elements_ = nullptr;
    const CourseSource* course_ = nullptr;
    std::map<int, std::vector<Point>> drainExits_;
    std::vector<Polygon> standing_;
    int loopFrames_ = 0;  // the longest motion loop, in frames; 0 where nothing moves
    std::map<std::tuple<std::vector<int>, int, float>, std::unique_ptr<CourseMap>> maps_;
    std::map<std::uint64_t, std::vector<eng::Vec2>> lineRests_;
    std::filesystem::path dataDir_;
    int sessions_ = 0;
};

}  // namespace tov::solver
