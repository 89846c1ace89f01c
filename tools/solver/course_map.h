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
    // `waterMargin`: how far the way keeps from water (a player who reads the picture keeps off it).
    CourseMap(const CourseSource& course, Point hole, const std::map<int, std::vector<Point>>& drainExits = {},
              const std::vector<Polygon>& extraWalls = {}, float waterMargin = 0);

    // The way to the hole from a screen point, in units; far points (walled off, in water) get a
    // large value that still grows with the straight-line distance, so they stay comparable.
    float distance(float x, float y) const;
    // Whether the hole can be reached at all from a screen point by rolling round the walls.
    bool reaches(float x, float y) const;

    // The way to the hole from a screen point, as screen points one cell apart from the nearest
    // open cell onwards. A way through a drain goes into its mouth (`drainMouth` marks the last
    // point before the ball is carried) and on from the exit it comes out of. Empty when the hole
    // cannot be reached.
    struct WayPoint {
        Point at;
        bool drainMouth = false;
    };
    std::vector<WayPoint> way(float x, float y) const;
    // A straight roll from a to b meets no wall and no water (the ball's width kept clear); it may
    // end in a drain's mouth.
    bool inSight(Point a, Point b) const;

private:
    static constexpr float kCell = 2;
    static constexpr int kWidth = 240, kHeight = 108;  // cells over 480 x 216
    int cellAt(float x, float y) const;
    Point cellCentre(int c) const;
    int nearestReached(float x, float y) const;
    std::vector<int> free_;              // 0 closed, 1 open, 2 + k the mouth of drain k
    std::map<int, int> drainExitCell_;   // drain number -> the exit cell its mouth was reached from
    std::vector<float> dist_;
    Point hole_;
};

}  // namespace tov::solver
