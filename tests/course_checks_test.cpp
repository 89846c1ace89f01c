// Checks over every hole that has a course source: its fixtures, where its markers stand, whether
// a ball can get out of it, and whether a ball rolling along a wall keeps its line. The holes are
// the course files found, so a new course is checked as soon as it is there.
//
// TOVARIN_ESCAPE_STROKES=5000 plays a larger batch of random strokes per hole than the usual 500.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "courses/element_tables.h"
#include "courses/layouts.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TestGame;

// Subtracting this turns a screen point into a local one: (120, 148) becomes (-120, 0). Polygons
// are local while markers and the ball's body are in screen coordinates, so each comparison needs
// the conversion first.
constexpr float kOriginX = 240, kOriginY = 148;  // screen point of a course's local (0, 0)
// Half the size of the picture, so local points run from -240 to 240 across and from -107.5 to
// 107.5 down.
constexpr float kHalfWidth = 240, kHalfHeight = 107.5f;
constexpr float kBallRadius = 4;

// --- geometry ------------------------------------------------------------------------------------

bool inside(const Polygon& p, Point q) {
    // Counts the edges crossed by a ray going right from q; an odd number means inside. The
    // direction in which the vertices are listed does not matter, and a polygon with no vertices
    // contains nothing.
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The edge's ends must lie on different sides of q's height. That skips horizontal edges,
        // so the division is not by zero, and counts a vertex shared by two edges only once.
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

float segmentDistance(Point a, Point b, Point q) {
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment. From (0, 0) to (10, 0) with q at (13, 4), t
    // is 1.3, becomes 1, and the distance is 5. A segment of no length is treated as its point a.
    const float t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy));
}

// Distance from the polygon's outline; 0 inside it.
float distanceTo(const Polygon& p, Point q) {
    if (inside(p, q)) return 0;
    float d = 1e9f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) d = std::min(d, segmentDistance(p[j], p[i], q));
    return d;
}

std::string at(Point p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// --- a course as the checks see it -----------------------------------------------------------------

struct Course {
    int hole = 0;
    CourseSource source;
    std::vector<Polygon> walls, water, drains, areas;  // local coordinates
    std::vector<Polygon> surface;                      // where a ball may be: fairways, areas, bridge channels

    bool onSurface(Point q) const {
        return std::any_of(surface.begin(), surface.end(), [&](const Polygon& p) { return inside(p, q); });
    }
    float wallDistance(Point q) const {
        // With no walls the result stays at this huge value, which passes as far away. Inside a
        // wall the result is 0 however deep the point lies.
        float d = 1e9f;
        for (const Polygon& w : walls) d = std::min(d, distanceTo(w, q));
        return d;
    }
};

const ElementTables& tables() {
    // Read from disk on the first call and shared by the later ones, since the tables serve each
    // hole.
    static const ElementTables loaded = ElementTables::load(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "elements");
    return loaded;
}

// Sorts the fixtures into the lists the checks use. An area goes into both areas and surface, and
// water and drains are listed once more on their own; walls are kept off the surface.
Course makeCourse(int hole, CourseSource source) {
    Course c;
    c.hole = hole;
    c.source = std::move(source);
    c.surface = c.source.fairways;
    for (const FixtureRecord& f : c.source.fixtures) {
        // A fixture with no polygon cannot be placed, so it is left out here; fixtureFaults()
        // reads the source directly and reports it.
        if (f.shape.empty()) continue;
        const Polygon p = f.polygon();
        if (f.pe_fixture_id == "levelWall") c.walls.push_back(p);
        else {
            c.areas.push_back(p);
            c.surface.push_back(p);
            if (f.pe_fixture_id == "levelWater") c.water.push_back(p);
            if (f.pe_fixture_id.starts_with("levelDrain")) c.drains.push_back(p);
        }
    }
    // A bridge crosses a water channel that may lie outside the fairway: its column is playing surface.
    if (const HoleElements* e = tables().hole(hole)) {
        for (const ElementRow& r : e->elements) {
            if (r.kind != ElementKind::Bridge) continue;
            // The table holds screen positions, hence the conversion. The column takes the full
            // height of the picture, so only the bridge's x matters.
            const float x = r.at.x - kOriginX, half = kBridgeWaterWidth / 2;
            c.surface.push_back({{x - half, -kHalfHeight}, {x + half, -kHalfHeight}, {x + half, kHalfHeight}, {x - half, kHalfHeight}});
        }
    }
    return c;
}

std::vector<int> courseHoles() {
    std::vector<int> holes;
    static const std::regex name(R"(level([0-9]+)\.course)");
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, which matters because this runs while the tests are being registered.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "holes", ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) holes.push_back(std::stoi(m[1]));
    }
    // Directory order is unspecified; sorting runs the holes by number, so level10 comes after
    // level9.
    std::sort(holes.begin(), holes.end());
    return holes;
}

Course courseOf(int hole) {
    const auto file = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "holes" / ("level" + std::to_string(hole) + ".course");
    return makeCourse(hole, loadCourseSource(file));
}

// --- the checks, each a list of faults ---------------------------------------------------------------

// How many drains each hole has: "levelDrain1" up to this number, and no others anywhere else.
int drainsOfHole(int hole) {
    static const std::map<int, int> drains = {{18, 4}, {20, 2}, {25, 1}, {36, 1}, {43, 1}, {44, 2}, {48, 4}, {58, 1},
                                              {64, 1}, {65, 1}, {66, 3}, {69, 2}, {72, 1}, {76, 1}, {88, 4}};
    auto it = drains.find(hole);
    // A hole not in the table has no drains, so any drain fixture on it is a fault.
    return it == drains.end() ? 0 : it->second;
}

bool knownId(const std::string& id) {
    // Built on the first call: seven fixed ids, plus a hill and a sprint for each of eight
    // directions, 23 in all.
    static const std::set<std::string> ids = [] {
        std::set<std::string> s{"levelWall", "levelWater", "levelSand", "levelDrain1", "levelDrain2", "levelDrain3", "levelDrain4"};
        for (const char* d : {"N", "E", "S", "W", "NE", "NW", "SE", "SW"}) {
            s.insert(std::string("levelHill") + d);
            s.insert(std::string("levelSprint") + d);
        }
        return s;
    }();
    return ids.count(id) > 0;
}

// Goes on after a fault, so one run lists everything wrong with a course and not just the first
// thing.
std::vector<std::string> fixtureFaults(const Course& c) {
    std::vector<std::string> faults;
    const auto& fx = c.source.fixtures;
    // The check for an empty list comes first because the other two read fx[0].
    if (fx.empty() || fx[0].pe_fixture_id != "levelWall" || fx[0].isSensor)
        faults.push_back("the first fixture is not a wall");
    std::set<std::string> drains;
    auto inPicture = [](Point p) { return std::abs(p.x) <= kHalfWidth && std::abs(p.y) <= kHalfHeight; };
    for (size_t i = 0; i < fx.size(); ++i) {
        const FixtureRecord& f = fx[i];
        const std::string which = "fixture " + std::to_string(i + 1) + " (line " + std::to_string(f.sourceLine) + ")";
        if (!knownId(f.pe_fixture_id)) faults.push_back(which + " has the unknown id " + f.pe_fixture_id);
        // A set, so a drain made of several fixtures counts once.
        if (f.pe_fixture_id.starts_with("levelDrain")) drains.insert(f.pe_fixture_id);
        const bool wall = f.pe_fixture_id == "levelWall";
        if (wall && (f.isSensor || !(f.filter == wallFilter))) faults.push_back(which + ": a wall must be solid with the wall filter");
        if (!wall && (!f.isSensor || !(f.filter == areaFilter))) faults.push_back(which + ": an area must be a sensor with the area filter");
        if (f.shape.empty()) {
            faults.push_back(which + " is not a polygon");
            // The checks below need vertices.
            continue;
        }
        const Polygon p = f.polygon();
        if (p.size() < 3 || p.size() > 8) faults.push_back(which + " has " + std::to_string(p.size()) + " vertices");
        if (!isConvex(p)) faults.push_back(which + " is not convex");
        for (const Point& v : p)
            if (!inPicture(v)) faults.push_back(which + " reaches outside the picture at " + at(v));
    }
    for (const Polygon& fw : c.source.fairways)
        for (const Point& v : fw)
            if (!inPicture(v)) faults.push_back("a fairway reaches outside the picture at " + at(v));
    // Compared both ways, for drains missing and for drains too many. Hole 20 wants levelDrain1
    // and levelDrain2; a source with only the second gets one fault, for the first.
    std::set<std::string> wanted;
    for (int k = 1; k <= drainsOfHole(c.hole); ++k) wanted.insert("levelDrain" + std::to_string(k));
    for (const std::string& d : wanted)
        if (!drains.count(d)) faults.push_back("the drain " + d + " is missing");
    for (const std::string& d : drains)
        if (!wanted.count(d)) faults.push_back("the drain " + d + " does not belong on this hole");
    return faults;
}

// A point where the ball is set down: on the fairway, clear of walls by its radius, in no water or drain.
std::vector<std::string> openFairwayFaults(const Course& c, Point screen, const std::string& what) {
    const Point q{screen.x - kOriginX, screen.y - kOriginY};
    std::vector<std::string> faults;
    // Only the fairways count here, not the wider surface, so a point that lies on nothing but
    // sand or a bridge's column is a fault.
    const bool onFairway = std::any_of(c.source.fairways.begin(), c.source.fairways.end(), [&](const Polygon& p) { return inside(p, q); });
    if (!onFairway) faults.push_back(what + " " + at(screen) + " is not on a fairway");
    // Exactly one radius from the wall still passes: the ball touches it without overlapping.
    if (const float d = c.wallDistance(q); d < kBallRadius) faults.push_back(what + " " + at(screen) + " is " + std::to_string(d) + " from a wall");
    for (const Polygon& w : c.water)
        if (inside(w, q)) faults.push_back(what + " " + at(screen) + " is in water");
    for (const Polygon& d : c.drains)
        if (inside(d, q)) faults.push_back(what + " " + at(screen) + " is in a drain");
    return faults;
}

std::vector<std::string> markerFaults(const Course& c) {
    const HoleLayout& l = holeLayout(c.hole);
    std::vector<std::string> faults = openFairwayFaults(c, l.start, "the start");
    // The layout and the drain table both give screen points, which is what openFairwayFaults()
    // expects.
    for (auto& f : openFairwayFaults(c, l.holePoint, "the hole")) faults.push_back(f);
    if (const HoleElements* e = tables().hole(c.hole)) {
        for (const DrainRow& d : e->drains) {
            for (const Point& exit : d.exits)
                for (auto& f : openFairwayFaults(c, exit, "the exit of drain " + std::to_string(d.drain))) faults.push_back(f);
        }
    }
    return faults;
}

// --- playing the course ----------------------------------------------------------------------------

// A play scene ready for strokes: holes with a tutorial panel have it closed first.
std::unique_ptr<TestGame> readyGame(int hole, const std::function<std::unique_ptr<TestGame>()>& make) {
    auto g = make();
    const HoleRules& rules = g->scene().play().rules();
    // While the panel is open the play handlers are detached, and readyForStroke() would stay
    // false.
    if (rules.hasTutorial(hole)) g->tap(rules.tutorialButton().x, rules.tutorialButton().y);
    return g;
}

// A ball whose body has become a sensor is taken as holed.
bool captured(TestGame& g) { return g.hole().ball.body->isSensor(); }

bool readyForStroke(TestGame& g) {
    const HoleState& s = g.hole();
    return g.scene().play().playHandlersAttached() && !s.shotInProgress && !s.ballDrowning && !s.drainTransit;
}

// What a strike does, with the velocity given directly; every stroke is played as the first, so
// the hole never runs out of strokes.
void strike(TestGame& g, float vx, float vy) {
    HoleState& s = g.hole();
    const eng::Vec2 from = s.ball.body->position();
    // The history is cut to one entry to match the count, so it does not grow over thousands of
    // strokes. The position has to be read before the ball moves.
    s.strokeCount = 1;
    s.strokeFromX = {from.x};
    s.strokeFromY = {from.y};
    s.ball.body->setLinearVelocity(vx, vy);
    // randomStrokes() takes a cleared flag to mean the ball is at rest, so without this its watch
    // could end after one frame.
    s.shotInProgress = true;
    s.ballReady = false;
    s.restConfirmed = false;
}

struct EscapeReport {
    int strokes = 0, holed = 0;
    float deepest = 0;  // furthest the ball sank into a wall
    std::vector<std::string> faults;
};

// Random strokes, each from where the last one came to rest, watching the ball every frame.
EscapeReport randomStrokes(const Course& c, int strokes, unsigned seed,
                           const std::function<std::unique_ptr<TestGame>()>& make) {
    EscapeReport r;
    // The seed is fixed, so a failing stroke comes up again at the same number on the next run of
    // the same build.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> angle(0, 2 * static_cast<float>(M_PI)), speed(100, 700);
    auto g = readyGame(c.hole, make);
    constexpr float kSinkAllowed = 1;  // a fast ball may press a little into a wall for a frame
    // Stops after five faults, as a course with a hole in its wall would otherwise fail on stroke
    // after stroke. The report's stroke count then falls short of the number asked for.
    for (int n = 0; n < strokes && r.faults.size() < 5; ++n) {
        // Gives the ball up to 600 frames, ten seconds of play, to finish whatever a previous
        // stroke set going.
        for (int i = 0; !readyForStroke(*g) && i < 600; ++i) g->frames(1);
        if (!readyForStroke(*g)) {
            r.faults.push_back("stroke " + std::to_string(n) + ": the ball was never ready for a stroke");
            // The stroke is still played, on the fresh scene, so the count stays right.
            g = readyGame(c.hole, make);
        }
        const float a = angle(rng), v = speed(rng);
        const eng::Vec2 from = g->hole().ball.body->position();
        strike(*g, v * std::cos(a), v * std::sin(a));
        ++r.strokes;
        std::string fault;
        // Declared outside the loop because its final value tells a timeout from a ball that came
        // to rest: only a watch that ran out reaches 2400.
        int frame = 0;
        for (; frame < 60 * 40 && fault.empty(); ++frame) {
            g->frames(1);
            // Tested before the position, so a holed ball is not measured against the surface and
            // the walls.
            if (captured(*g)) break;
            const HoleState& s = g->hole();
            // A ball in water or in a drain is still being moved by the game, so the watch goes on
            // until that is over.
            if (!s.shotInProgress && !s.ballDrowning && !s.drainTransit) break;
            const eng::Vec2 p = s.ball.body->position();
            const Point q{p.x - kOriginX, p.y - kOriginY};
            // How far the ball overlaps the nearest wall. At 3.2 from it the sink is 0.8 and
            // passes; at 2.9 it is 1.1, a fault. It is negative when the ball is clear and at most
            // 4, once the centre is inside the wall.
            const float sink = kBallRadius - c.wallDistance(q);
            r.deepest = std::max(r.deepest, sink);
            // Leaving the surface is tested first, so a ball whose centre is off the surface is
            // reported as gone and not as sunk.
            if (!c.onSurface(q)) fault = "left the course at " + at({p.x, p.y});
            else if (sink > kSinkAllowed) fault = "sank " + std::to_string(sink) + " into a wall at " + at({p.x, p.y});
        }
        if (fault.empty() && frame >= 60 * 40) fault = "was still rolling after 40 seconds";
        if (!fault.empty()) {
            std::ostringstream s;
            s << "stroke " << n << " from " << at({from.x, from.y}) << " at " << v << " units/s, " << a * 180 / M_PI
              << " degrees: the ball " << fault;
            r.faults.push_back(s.str());
            // The next stroke must not start from where this one went wrong.
            g = readyGame(c.hole, make);
        } else if (captured(*g)) {
            ++r.holed;
            g = readyGame(c.hole, make);  // the hole is over: a fresh play scene
        }
    }
    return r;
}

// Two wall pieces whose inner faces lie on one straight line, and where they meet.
struct Seam {
    Point at, along, normal;  // local; `normal` points into the fairway
    // Measured along the line over both pieces together, so they tell how much room a ball has to
    // run up and to roll on.
    float before, after;      // how far the straight wall runs on either side of the seam
    // Positions in Course::walls, which does not count areas; the report adds 1 to them.
    size_t a, b;
};

// Collects the wall edges the ball can reach, then pairs those of different pieces that face the
// same way, lie on one line and meet or nearly meet.
std::vector<Seam> findSeams(const Course& c) {
    struct Face {
        Point a, along, normal;
        float length;
        size_t piece;
    };
    std::vector<Face> faces;
    for (size_t i = 0; i < c.walls.size(); ++i) {
        const Polygon& w = c.walls[i];
        Point mid{0, 0};
        // The mean of the vertices lies inside a convex piece, which is all that is needed to tell
        // its inner side from its outer one.
        for (const Point& v : w) mid = {mid.x + v.x / w.size(), mid.y + v.y / w.size()};
        for (size_t k = 0; k < w.size(); ++k) {
            const Point a = w[k], b = w[(k + 1) % w.size()];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            // Drops tiny edges and also keeps the divisions below from having a zero length.
            if (len < 1) continue;
            const Point d{(b.x - a.x) / len, (b.y - a.y) / len};
            Point n{-d.y, d.x};
            // Turned round if it points back at the middle, so the normal faces outwards whichever
            // way the vertices are listed.
            if ((a.x - mid.x) * n.x + (a.y - mid.y) * n.y < 0) n = {-n.x, -n.y};
            // A face the ball can reach: some of it lies bare on the playing surface.
            bool bare = false;
            for (float t : {0.25f, 0.5f, 0.75f}) {
                const Point q{a.x + d.x * len * t + n.x * 0.5f, a.y + d.y * len * t + n.y * 0.5f};
                // The samples lie half a unit in front of the face. One that another piece covers
                // or touches is not bare, which drops the ends where two pieces butt together.
                bare = bare || (c.onSurface(q) && c.wallDistance(q) > 0.25f);
            }
            if (bare) faces.push_back({a, d, n, len, i});
        }
    }
    std::vector<Seam> seams;
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const Face &f = faces[i], &g = faces[j];
            // The limit on the product of the normals allows a bend of about 1.1 degrees. Walls
            // meeting at a corner fail it and make no seam.
            if (f.piece == g.piece || f.normal.x * g.normal.x + f.normal.y * g.normal.y < 0.9998f) continue;
            // Both measure from the start of f: off is the distance from its line, along the
            // distance down it.
            auto off = [&](Point p) { return (p.x - f.a.x) * f.normal.x + (p.y - f.a.y) * f.normal.y; };
            auto along = [&](Point p) { return (p.x - f.a.x) * f.along.x + (p.y - f.a.y) * f.along.y; };
            const Point g2{g.a.x + g.along.x * g.length, g.a.y + g.along.y * g.length};
            // Both ends of g are tested, since one alone could lie on the line while the face
            // slants away from it.
            if (std::abs(off(g.a)) > 0.75f || std::abs(off(g2)) > 0.75f) continue;
            // The two faces may run in opposite directions, so the ends of g are put in order
            // first.
            const float lo = std::min(along(g.a), along(g2)), hi = std::max(along(g.a), along(g2));
            // Ends up to one unit apart still count as meeting.
            if (lo > f.length + 1 || hi < -1) continue;  // apart along the line
            if ((lo <= 0 && hi >= f.length) || (lo >= 0 && hi <= f.length)) continue;  // one covers the other
            // The middle of the gap or overlap, measured from the start of f. For faces from x
            // -167 to 0 and from 0 to 168, f is 167 long and lo is 167, so s is 167 and the seam
            // is at x 0, with 167 before it and 168 after.
            const float s = hi > f.length ? (lo + f.length) / 2 : hi / 2;
            const float start = std::min(0.0f, lo), end = std::max(f.length, hi);
            seams.push_back({{f.a.x + f.along.x * s, f.a.y + f.along.y * s}, f.along, f.normal, s - start, end - s, f.piece, g.piece});
        }
    }
    return seams;
}

struct SeamReport {
    // Counted for each direction separately, so one seam adds two in all.
    int rolled = 0, skipped = 0;
    std::vector<std::string> faults;
};

// A ball rolled along the wall across each seam, both ways, pressed lightly against it as a ball that
// meets a wall at a shallow angle is: it must not be kicked away from the wall where the pieces meet.
SeamReport rollAlongSeams(const Course& c, TestGame& g) {
    // The press is a speed towards the wall: at 150 along it the ball comes in at about 11
    // degrees, at 700 at about 2.5. The kick is the speed away from the wall that still passes.
    constexpr float kRun = 30, kPress = 30, kKickAllowed = 3;
    constexpr float kSpeeds[] = {150, 250, 400, 550, 700};
    SeamReport r;
    HoleState& s = g.hole();
    for (const Seam& seam : findSeams(c)) {
        for (float dir : {1.0f, -1.0f}) {
            // Rolling the other way swaps the run-up and the run-out.
            const float room = dir > 0 ? seam.before : seam.after, beyond = dir > 0 ? seam.after : seam.before;
            // Only where the way along the wall is plain fairway, with nothing else near.
            bool plain = room >= 12 && beyond >= 12;
            // Samples the way every 2 units, from at most 30 before the seam to at most 15 past
            // it, and stops at the first point that is not plain.
            for (float t = -std::min(room, kRun); plain && t <= std::min(beyond, 15.0f); t += 2) {
                // The first offset is the path of the ball's centre, its radius and half a unit
                // off the wall; the second looks a little further out.
                for (float o : {4.5f, 8.0f}) {
                    const Point q{seam.at.x + seam.along.x * t * dir + seam.normal.x * o,
                                  seam.at.y + seam.along.y * t * dir + seam.normal.y * o};
                    // Areas are kept at a distance so that a change in the ball's speed can be put
                    // down to the seam.
                    const bool inArea = std::any_of(c.areas.begin(), c.areas.end(), [&](const Polygon& p) { return distanceTo(p, q) < 2; });
                    float others = 1e9f;
                    for (size_t w = 0; w < c.walls.size(); ++w)
                        if (w != seam.a && w != seam.b) others = std::min(others, distanceTo(c.walls[w], q));
                    plain = plain && c.onSurface(q) && !inArea && others > kBallRadius + 1;
                }
            }
            if (!plain) {
                // Not a fault: such a seam is only counted, and the test records the number.
                ++r.skipped;
                continue;
            }
            ++r.rolled;
            // Starts at least 6 units in from the far end of the wall. The room is 12 or more
            // here, so the run-up is 6 or more.
            const float back = std::min(room - 6, kRun);
            const Point start{seam.at.x - seam.along.x * back * dir + seam.normal.x * 4.5f,
                              seam.at.y - seam.along.y * back * dir + seam.normal.y * 4.5f};
            // Where the ball meets the piece's corner within a frame decides the kick: several speeds.
            float kick = 0;
            for (float speed : kSpeeds) {
                s.ball.body->setLinearVelocity(0, 0);
                // The ball is placed before strike(), which records the current position as the
                // stroke's origin.
                s.ball.body->setPosition(start.x + kOriginX, start.y + kOriginY);
                strike(g, seam.along.x * dir * speed - seam.normal.x * kPress, seam.along.y * dir * speed - seam.normal.y * kPress);
                // The way is at most 42 units, about 17 frames at 150 units/s before any slowing,
                // so 40 frames leave time for the slowest roll.
                for (int i = 0; i < 40; ++i) {
                    g.frames(1);
                    const eng::Vec2 p = s.ball.body->position(), v = s.ball.body->linearVelocity();
                    // Distance rolled past the seam in the direction of travel, negative until the
                    // ball reaches it.
                    const float past = ((p.x - kOriginX - seam.at.x) * seam.along.x + (p.y - kOriginY - seam.at.y) * seam.along.y) * dir;
                    // Stops before the end of the wall, so whatever the ball meets there is not
                    // blamed on the seam.
                    if (past > std::min(beyond - 6, 12.0f)) break;
                    // Only movement away from the wall raises this; a ball pressing into it has a
                    // negative product and leaves the maximum alone.
                    kick = std::max(kick, v.x * seam.normal.x + v.y * seam.normal.y);
                }
            }
            // One fault for each seam and direction, with the worst kick over all five speeds.
            if (kick > kKickAllowed) {
                std::ostringstream m;
                m << "wall pieces " << seam.a + 1 << " and " << seam.b + 1 << " (counting walls only) meet at "
                  << at({seam.at.x + kOriginX, seam.at.y + kOriginY}) << ": a ball rolling along them is kicked off the wall at "
                  << kick << " units/s";
                r.faults.push_back(m.str());
            }
        }
    }
    s.ball.body->setLinearVelocity(0, 0);
    return r;
}

std::string listed(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += "\n  " + f;
    return s;
}

int escapeStrokes() {
    const char* v = std::getenv("TOVARIN_ESCAPE_STROKES");
    // Text that is not a number reads as 0, so an unset, unreadable or negative setting falls back
    // to 500.
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 500;
}

// --- every course ------------------------------------------------------------------------------------

class Courses : public testing::TestWithParam<int> {};

TEST_P(Courses, FixturesAreConvexKnownAndInsideThePicture) {
    const Course c = courseOf(GetParam());
    const auto faults = fixtureFaults(c);
    EXPECT_TRUE(faults.empty()) << "hole " << c.hole << ":" << listed(faults);
}

TEST_P(Courses, StartHoleAndDrainExitsStandOnOpenFairway) {
    const Course c = courseOf(GetParam());
    const auto faults = markerFaults(c);
    EXPECT_TRUE(faults.empty()) << "hole " << c.hole << ":" << listed(faults);
}

TEST_P(Courses, RandomStrokesNeverTakeTheBallOffTheCourse) {
    const Course c = courseOf(GetParam());
    const int hole = c.hole;
    // Each hole has its own seed, so hole 7 uses 1007 and gets strokes different from hole 8's.
    const EscapeReport r = randomStrokes(c, escapeStrokes(), 1000u + static_cast<unsigned>(hole),
                                         [hole] { return std::make_unique<TestGame>(hole); });
    EXPECT_TRUE(r.faults.empty()) << "hole " << hole << ":" << listed(r.faults);
    // Fails as well when the batch stopped early, so a short run cannot pass for a full one.
    EXPECT_EQ(r.strokes, escapeStrokes());
    // Kept in gtest's result file, to show how many strokes ended in the hole.
    RecordProperty("holed", r.holed);
}

TEST_P(Courses, ABallRollingAlongAWallKeepsItsLine) {
    const Course c = courseOf(GetParam());
    auto g = readyGame(c.hole, [&] { return std::make_unique<TestGame>(c.hole); });
    const SeamReport r = rollAlongSeams(c, *g);
    EXPECT_TRUE(r.faults.empty()) << "hole " << c.hole << ":" << listed(r.faults);
    RecordProperty("seamsRolled", r.rolled);
    RecordProperty("seamsSkipped", r.skipped);
}

// Named after the hole, so a test filter can pick out a single course.
INSTANTIATE_TEST_SUITE_P(Holes, Courses, testing::ValuesIn(courseHoles()),
                         [](const testing::TestParamInfo<int>& i) { return "level" + std::to_string(i.param); });
// Without any course file the suite has no instances, which gtest would otherwise report as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Courses);

// --- the checks find the faults they look for, on small courses of their own -----------------------

TEST(CourseCheckFaults, AreFoundInABadSource) {
    // (A course whose first fixture is not a wall does not even load.)
    const Course c = makeCourse(1, parseCourseSource("wall rect -170 -50 -160 50\n"
                                                     "wall 230 -50  250 -50  250 50  230 50\n"
                                                     "drain 1 rect -5 -5 5 5\n",
                                                     "level1"));
    // The second wall reaches x 250, beyond the half width of 240, and hole 1 has no entry in the
    // drain table.
    const std::string faults = listed(fixtureFaults(c));
    EXPECT_NE(faults.find("fixture 2 (line 2) reaches outside the picture at (250, -50)"), std::string::npos) << faults;
    EXPECT_NE(faults.find("the drain levelDrain1 does not belong on this hole"), std::string::npos) << faults;

    const Course d = makeCourse(20, parseCourseSource(test::kHoleOneWalls + "drain 2 rect -5 -5 5 5\n", "level20"));
    EXPECT_NE(listed(fixtureFaults(d)).find("the drain levelDrain1 is missing"), std::string::npos);
}

TEST(CourseCheckFaults, MarkersAgainstAWallOrInWaterAreFound) {
    // Hole 1's start is at local (-120, 0) and its hole at (120, 0).
    const std::string fairway = "fairway -160 -45.5  161 -45.5  161 46.5  -160 46.5\n";
    // The same course without the additions has to come out with no faults, so the ones found
    // below are due to them.
    EXPECT_TRUE(markerFaults(makeCourse(1, parseCourseSource(fairway + test::kHoleOneWalls, "level1"))).empty());
    // The added wall begins at y 2, two units from the start at y 0 and so less than a radius
    // away. The pond spans x 110 to 130, around the hole at 120.
    const Course c = makeCourse(1, parseCourseSource(fairway + test::kHoleOneWalls + "wall rect -125 2 -115 10\nwater rect 110 -5 130 5\n", "level1"));
    const std::string faults = listed(markerFaults(c));
    EXPECT_NE(faults.find("the start (120, 148) is 2.000000 from a wall"), std::string::npos) << faults;
    EXPECT_NE(faults.find("the hole (360, 148) is in water"), std::string::npos) << faults;
}

TEST(CourseCheckFaults, ABallThroughAGapInTheWallsIsCaught) {
    // Hole 1 without its right-hand wall: strokes to the right leave the course.
    const std::string open = "fairway -160 -45.5  161 -45.5  161 46.5  -160 46.5\n"
                             "wall -160 -52.5  -160 53.5  -167 53.5  -167 -52.5\n"
                             "wall 168 46.5  168 53.5  -167 53.5  -167 46.5\n"
                             "wall 168 -52.5  168 -45.5  -167 -45.5  -167 -52.5\n";
    const Course c = makeCourse(1, parseCourseSource(open, "level1"));
    // The game is built from the same text as the course, so the checks measure the ball against
    // the walls it really plays on.
    const EscapeReport r = randomStrokes(c, 40, 1, [&] { return TestGame::onCourse(1, open); });
    // Must stop the test here if it fails, since the next line reads the first fault.
    ASSERT_FALSE(r.faults.empty());
    EXPECT_NE(r.faults[0].find("left the course"), std::string::npos) << r.faults[0];

    // With the wall back in place the same number of strokes and the same seed must find nothing,
    // so the fault above comes from the gap.
    const std::string closed = "fairway -160 -45.5  161 -45.5  161 46.5  -160 46.5\n" + test::kHoleOneWalls;
    const EscapeReport fine = randomStrokes(makeCourse(1, parseCourseSource(closed, "level1")), 40, 1,
                                            [&] { return TestGame::onCourse(1, closed); });
    EXPECT_TRUE(fine.faults.empty()) << listed(fine.faults);
    EXPECT_LT(fine.deepest, 0.5f);
}

TEST(CourseCheckFaults, AStraightWallOfTwoPiecesKicksTheBallAtTheirSeam) {
    // Hole 1 with its bottom wall in two pieces that meet end to end at local x 0, and the same
    // wall as one piece.
    const std::string top = "fairway -160 -45.5  161 -45.5  161 46.5  -160 46.5\n"
                            "wall 168 -52.5  168 -45.5  -167 -45.5  -167 -52.5\n"
                            "wall -160 -52.5  -160 53.5  -167 53.5  -167 -52.5\n"
                            "wall 168 -52.5  168 53.5  161 53.5  161 -52.5\n";
    const std::string split = top + "wall 0 46.5  0 53.5  -167 53.5  -167 46.5\nwall 168 46.5  168 53.5  0 53.5  0 46.5\n";
    const std::string whole = top + "wall 168 46.5  168 53.5  -167 53.5  -167 46.5\n";

    const Course c = makeCourse(1, parseCourseSource(split, "level1"));
    // The corners of the box add none, as the faces there stand at right angles.
    ASSERT_EQ(findSeams(c).size(), 1u);
    EXPECT_FLOAT_EQ(findSeams(c)[0].at.x, 0);
    auto g = TestGame::onCourse(1, split);
    const SeamReport r = rollAlongSeams(c, *g);
    EXPECT_EQ(r.rolled, 2);
    // Both directions are kicked, which makes two faults for the one seam.
    ASSERT_EQ(r.faults.size(), 2u) << listed(r.faults);

    // One long piece has nothing to meet, so the same line of wall gives no seam.
    EXPECT_TRUE(findSeams(makeCourse(1, parseCourseSource(whole, "level1"))).empty());
}

}  // namespace
}  // namespace tov
