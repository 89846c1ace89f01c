#pragma once
// The layout catalogue of holes 1 to 108 and their star limits.
#include <array>
#include <string>

#include "courses/course_source.h"

namespace tov {

inline constexpr int kCourseHoles = 108;

struct HoleLayout {
    int hole;
    Point start;      // where the ball is set down
    float startTurn;  // turn of the start marker's picture, degrees clockwise
    Point holePoint;
    const char* elements;  // the hole's elements by kind, as the catalogue lists them ("none" for none)
};

const std::array<HoleLayout, kCourseHoles>& holeLayouts();
const std::array<int, kCourseHoles>& parTable();

// The layout of a hole 1..108; throws std::out_of_range otherwise.
inline const HoleLayout& holeLayout(int hole) { return holeLayouts().at(static_cast<size_t>(hole - 1)); }
// The star limit T of a hole 1..108.
inline int starLimit(int hole) { return parTable().at(static_cast<size_t>(hole - 1)); }

// Hole h is hole ((h - 1) mod 18) + 1 of cup ceil(h / 18); cup c is in season ceil(c / 4).
inline constexpr int cupOfHole(int hole) { return (hole + 17) / 18; }
inline constexpr int seasonOfCup(int cup) { return (cup + 3) / 4; }

}  // namespace tov
