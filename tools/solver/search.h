#pragma once
// The solver's search: for a hole, a way from the start marker into the cup in as few strokes as
// it can find (at most the hole's star limit, without boosts), each stroke a wait and a drag.
// Candidates are played on the real play scene, many at once, one game per worker process.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/solver/hole_runner.h"
#include "tools/solver/worker_pool.h"

namespace tov::solver {

struct SearchOptions {
    RunnerOptions runner;
    int workers = 1;             // processes playing candidates at once
    int beamWidth = 8;
    int refineWidth = 12;        // near misses refined at each stroke
    int maxStrokes = 0;          // how deep to look; 0: the star limit plus one
    std::vector<int> waits;      // frames to wait before a stroke; empty: chosen by the hole's elements
    std::function<void(const std::string&)> log;  // progress lines
};

// The share of nearby drags that still work, for each stroke of a solution: 81 drags on a grid
// of +-2 degrees and +-5 % of drag length round the stroke, the other strokes played as stored.
struct Forgiveness {
    std::vector<double> perStroke;
    double minimum() const;
};

struct Solution {
    bool found = false;
    int strokes = 0;            // fewest strokes found
    std::vector<StrokePlan> plan;
    PlayOutcome outcome;        // the play of the plan (first seed)
    Forgiveness forgiveness;
    std::vector<std::uint64_t> seeds;  // seeds the plan was proven with (one per random pick of the hole)
    long plays = 0;             // games played by the search
    double seconds = 0;
};

// Plays many plans at once, each under every seed, in worker processes that each play one game at
// a time in-process.
class PlayPool {
public:
    PlayPool(const RunnerOptions& runner, int workers, std::vector<std::uint64_t> seeds);
    // outcomes[i][k]: plan i under seed k.
    std::vector<std::vector<PlayOutcome>> playAll(const std::vector<std::vector<StrokePlan>>& plans);
    long plays() const { return plays_; }
    const std::vector<std::uint64_t>& seeds() const { return seeds_; }

private:
    std::vector<std::uint64_t> seeds_;
    WorkerPool pool_;
    long plays_ = 0;
};

// Seeds that between them give every random choice the hole makes when it is built (a hole that
// draws nothing needs one).
std::vector<std::uint64_t> coveringSeeds(const RunnerOptions& runner);

Solution solve(const SearchOptions& options);
Forgiveness measureForgiveness(PlayPool& pool, const std::vector<StrokePlan>& plan);
std::vector<Forgiveness> measureForgiveness(PlayPool& pool, const std::vector<std::vector<StrokePlan>>& plans);

// Frames a stored script runs on after the end of the hole under its first seed.
inline constexpr int kSolutionTailFrames = 600;
// The stored form: a comment header (hole, star limit, strokes, forgiveness, seeds), then the script.
std::string solutionFile(int hole, const Solution& s);

}  // namespace tov::solver
