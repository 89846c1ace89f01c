/*
 * Scores a resting place by the way to the cup with closed gates as walls, or by the buttons still
 * to press when that way is shut. The constructor gathers gates and buttons; distance() adds lane
 * presses to the opened bits, then asks mapTo() for a map, built on first use and kept per target
 * and bit set.
 */
#include "tools/solver/gate_way.h"

#include <algorithm>
#include <cmath>

#include "play/gates.h"
#include "play/hole_state.h"

namespace tov::solver {

namespace {

constexpr float kFar = 10000;  // CourseMap's distances from here on are walled off
constexpr float kPerButton = 1000;
constexpr float kLaneReach = 6;  // button sensor 6 and ball sensor 1, less a little

Polygon gateShape(const ElementRow& r) {
    const ElementKindInfo& info = kindInfo(ElementKind::Gate);
    const double a = r.turn * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const float hw = info.width / 2, hh = info.height / 2;
    Polygon p;
    for (const Point& v : {Point{-hw, -hh}, Point{hw, -hh}, Point{hw, hh}, Point{-hw, hh}})
        p.push_back({static_cast<float>(r.at.x + v.x * c - v.y * s), static_cast<float>(r.at.y + v.x * s + v.y * c)});
    return p;
}

}  // namespace

// The course is held by reference and read whenever mapTo() builds a map, so it must outlive this
// object.
GateAwareWay::GateAwareWay(const CourseSource& course, Point hole, const HoleElements* elements,
                           std::map<int, std::vector<Point>> drainExits, std::vector<Polygon> standing)
    : course_(course), hole_(hole), drainExits_(std::move(drainExits)), standing_(std::move(standing)) {
    if (!elements) return;
    for (const ElementRow& r : elements->elements) {
        if (r.kind == ElementKind::Gate) gates_.push_back({r.button, gateShape(r)});
        if (r.kind != ElementKind::FloorButton) continue;
        Point aim = r.at, to = r.at;
        for (const MotionLoop& l : elements->loops)
            for (const LoopMember& m : l.members)
                if (m.position == r.position && !m.spins) {
                    // Halfway along the lane: from (100, 50) to (180, 50) the aim is (140, 50).
                    aim = {(r.at.x + m.far.x) / 2, (r.at.y + m.far.y) / 2};
                    to = m.far;
                }
        buttons_.push_back({r.position, aim, r.at, to});
    }
}

const CourseMap& GateAwareWay::mapTo(Point target, unsigned opened) const {
    auto& m = maps_[{target.x, target.y, opened}];
    if (!m) {
        std::vector<Polygon> walls = standing_;
        // Button numbers start at 1, so opened = 4 (bit 2) removes the gates of button 3.
        for (const Gate& g : gates_)
            if (!(opened & (1u << (g.button - 1)))) walls.push_back(g.shape);
        m = std::make_unique<CourseMap>(course_, target, drainExits_, walls);
    }
    return *m;
}

float GateAwareWay::distance(float x, float y, unsigned opened) const {
    // A ball left lying in a sliding button's lane is pressed when the button comes by.
    for (const Button& b : buttons_) {
        const float dx = b.to.x - b.from.x, dy = b.to.y - b.from.y, len2 = dx * dx + dy * dy;
        // A standing button has no lane, and its zero length would divide by zero below.
        if (len2 == 0) continue;
        const float t = std::clamp(((x - b.from.x) * dx + (y - b.from.y) * dy) / len2, 0.0f, 1.0f);
        if (std::hypot(x - b.from.x - t * dx, y - b.from.y - t * dy) < kLaneReach) opened |= 1u << (b.number - 1);
    }
    const float toCup = mapTo(hole_, opened).distance(x, y);
    if (toCup < kFar || buttons_.empty()) return toCup;
    // Shut off: the fewer buttons left to press the better, then the nearer the next one.
    float nearest = 2 * kFar;
    int left = 0;
    for (const Button& b : buttons_) {
        if (opened & (1u << (b.number - 1))) continue;
        ++left;
        nearest = std::min(nearest, mapTo(b.aim, opened).distance(x, y));
    }
    // Capping the last term keeps button count first: two left at 300 gives 22300, one left at the
    // cap 21999.
    return 2 * kFar + kPerButton * static_cast<float>(left) + std::min(nearest, kPerButton - 1);
}

unsigned openedButtons(const HoleState& s) {
    unsigned bits = 0;
    // Index k must match element position k + 1, the number distance() tests; other element kinds
    // leave their bit clear.
    for (size_t k = 0; k < s.courseElements.size() && k < 4; ++k) {
        const auto* b = dynamic_cast<const FloorButton*>(s.courseElements[k].get());
        if (b && b->openedIn) bits |= 1u << k;
    }
    return bits;
}

}  // namespace tov::solver
