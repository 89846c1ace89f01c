/*
 * Places element shapes on the screen: corners given round an element's own centre are rotated by
 * its turn, then shifted to its position. Wall shapes come from the course library, a gate's bar
 * from its row.
 */
#include "tools/solver/element_shapes.h"

#include <cmath>

namespace tov::solver {

namespace {

// Rotation comes before the shift: at turn 90, local (10, 0) lands 10 units below r.at, since y
// grows downwards.
Point placed(const ElementRow& r, Point p) {
    const double a = r.turn * M_PI / 180, c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(r.at.x + p.x * c - p.y * s), static_cast<float>(r.at.y + p.x * s + p.y * c)};
}

}  // namespace

std::set<int> movingPositions(const HoleElements& elements) {
    std::set<int> moving;
    for (const MotionLoop& l : elements.loops)
        for (const LoopMember& m : l.members) moving.insert(m.position);
    return moving;
}

std::vector<Polygon> standingWalls(const CourseLibrary& courses, const HoleElements* elements) {
    std::vector<Polygon> out;
    if (!elements) return out;
    const std::set<int> moving = movingPositions(*elements);
    for (const ElementRow& r : elements->elements) {
        // A wall that a loop moves is left out, as its build pose doesn't hold during play.
        if (!isWallKind(r.kind) || moving.count(r.position)) continue;
        const CourseSource* shape = courses.source(kindInfo(r.kind).shape);
        if (!shape) continue;
        for (const FixtureRecord& f : shape->fixtures) {
            Polygon p;
            for (const Point& q : f.polygon()) p.push_back(placed(r, q));
            if (!p.empty()) out.push_back(std::move(p));
        }
    }
    return out;
}

// Half sizes centre the bar on its row's position: 40 by 8 spans -20..20 and -4..4 before the
// turn.
Polygon gateBar(const ElementRow& gate) {
    const float w = gate.width / 2, h = gate.height / 2;
    return {placed(gate, {-w, -h}), placed(gate, {w, -h}), placed(gate, {w, h}), placed(gate, {-w, h})};
}

}  // namespace tov::solver
