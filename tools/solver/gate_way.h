#pragma once
// How far a resting ball is from holing out on a course with floor buttons and gates. A closed
// gate is a wall; while the cup is shut off by closed gates, the ball's next aim is the nearest
// button it has not pressed yet, and every button pressed counts as progress. The solver ranks
// the places its strokes come to rest by this instead of by the plain way to the cup.
#include <map>
#include <memory>
#include <vector>

#include "courses/element_tables.h"
#include "tools/solver/course_map.h"

namespace tov {
struct HoleState;
}

namespace tov::solver {

class GateAwareWay {
public:
    // `standing`: walls of elements that never move, in screen coordinates. `elements` may be null.
    GateAwareWay(const CourseSource& course, Point hole, const HoleElements* elements,
                 std::map<int, std::vector<Point>> drainExits, std::vector<Polygon> standing);

    // `opened`: bit k - 1 set for each floor button k whose gates are open.
    float distance(float x, float y, unsigned opened) const;

    bool hasButtons() const { return !buttons_.empty(); }

private:
    struct Button {
        int number;
        Point aim;       // where a ball presses it: the middle of its travel when it moves
        Point from, to;  // its lane; one point when it stands still
    };
    struct Gate {
        int button;
        Polygon shape;  // screen coordinates
    };
    const CourseMap& mapTo(Point target, unsigned opened) const;

    const CourseSource& course_;
    Point hole_;
    std::map<int, std::vector<Point>> drainExits_;
    std::vector<Polygon> standing_;
    std::vector<Button> buttons_;
    std::vector<Gate> gates_;
    mutable std::map<std::tuple<float, float, unsigned>, std::unique_ptr<CourseMap>> maps_;
};

// Floor buttons whose gates are open in a play scene's elements, as the bits of GateAwareWay.
unsigned openedButtons(const HoleState& s);

}  // namespace tov::solver
