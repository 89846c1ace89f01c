#pragma once
// A stored solution (courses/solutions/levelN.txt) read back: an input script with comment lines
// that say which seeds it was proven with and, for each seed, where the ball came to rest after
// every stroke and the frame the hole ended ("pins"). A change that moves the ball anywhere shows
// as a pin that no longer holds, even when the ball still drops.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/hole_runner.h"
#include "tools/solver/script_replay.h"

namespace tov::solver {

struct StoredStroke {
    int downFrame = 0;  // the frame of the drag's first touch
    Drag drag;
    double degrees = 0, length = 0;  // the strike's direction and drag length, as dragFor takes them
};

// One seed's pins: the rest points of the strokes that came to rest, in order, to 0.01 unit, and
// the frame of the end of the hole.
struct Pin {
    std::uint64_t seed = 0;
    std::vector<std::pair<double, double>> rests;
    int endFrame = 0;
    bool operator==(const Pin&) const = default;
};

struct StoredSolution {
    std::string text;
    std::vector<std::uint64_t> seeds;  // at least one
    std::vector<StoredStroke> strokes;
    std::vector<Pin> pins;
    const Pin* pinFor(std::uint64_t seed) const;
};

// Throws std::runtime_error (or eng::ScriptError) when the text is not a valid solution.
StoredSolution readSolution(const std::string& text);

// What a replay of the script under `seed` pins: its rest points, rounded to 0.01, and its end.
Pin pinOf(std::uint64_t seed, const ScriptReplay& replay);
std::string pinLine(const Pin& pin);  // "# pinned seed 7: rest 280.01 189.42, rest 302.66 108.11; end frame 247"

// The text with its old pin lines replaced by these, placed after the header comments.
std::string withPins(const std::string& text, const std::vector<Pin>& pins);

}  // namespace tov::solver
