#pragma once
// How fragile a stored solution is: the same script with one stroke's drag end moved by a unit or
// two in one of eight directions, replayed as the game replays it.
#include <string>
#include <vector>

namespace tov::solver {

inline constexpr int kFragilityDirections = 8;
inline const std::vector<float> kFragilityShifts = {1, 2};
// Frames added at the end of a moved script, so that a ball that drops later than the stored one
// is still seen to drop (or to come to rest).
inline constexpr int kFragilityTailFrames = 600;

// The script with the drag of stroke `stroke` (from 0) ending (dx, dy) away from where it ended,
// and kFragilityTailFrames more frames at its end.
// Throws std::out_of_range when the script has no such stroke.
std::string shiftedScript(const std::string& script, size_t stroke, float dx, float dy);

// The shift of direction k (0 to 7, a turn of 45 degrees each) by `units`.
std::pair<float, float> fragilityShift(int k, float units);

}  // namespace tov::solver
