#pragma once
// How far a resting ball is from the hole along the course: the length of the shortest way round
// the walls (not through water), on a grid over the course picture. The solver ranks the places
// its strokes come to rest by it.
#include <map>
#include <vector>

#include "courses/course_source.h"

namespace tov::solver {

class CourseMap {
public:
    // `hole` in screen coordinates; the course picture is centred at (240, 148). `drainExits`:
    // for each drain number, the screen points where its pipes set the ball down; the way into a
    // drain then goes on from its exits.
    // `extraWalls`: walls that are not course fixtures but never move (standing elements), in
    // screen coordinates.
    CourseMap(const CourseSource& course, Point hole, const std::map<int, std::vector<Point>>& drainExits = {},
              const std::vector<Polygon>& extraWalls = {});

    // The way to the hole from a screen point, in units; far points (walled off, in water) get a
    // large value that still grows with the straight-line distance, so they stay comparable.
    float distance(float x, float y) const;

private:
    static constexpr float kCell = 2;
    static constexpr int kWidth = 240, kHeight = 108;  // cells over 480 x 216
    int cellAt(float x, float y) const;
    std::vector<float> dist_;
    Point hole_;
};

}  // namespace tov::solver
