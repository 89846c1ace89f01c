// tovarin_preview: a hole's picture with what the game puts on it, for whoever designs the course.
//
//   tovarin_preview --hole N --out FILE.png [--flat] [--scale S] [--courses DIR] [--images DIR]
//
// Over the built course picture (or, with --flat or when none is built, a plain drawing of the
// fixtures): every fixture's outline with its index, the start marker at its turn, the hole with
// the field round it, every element at its build pose with the whole area its motion sweeps,
// bridges with their travel and water channel, drains with their numbers, arrows to their pipe
// exits and the exits' push directions, and floor buttons and gates in their tints.
#include <cairo.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "courses/element_tables.h"
#include "courses/layouts.h"
#include "courses/physics_data.h"

namespace {

using namespace tov;

// The canvas is this much taller than the course frame, and py() shifts the drawing down by the
// same amount, so both follow if it changes.
constexpr double kMargin = 24;    // a band above the picture for the title, in picture units

// Channels run from 0 to 1, as cairo takes them; opacity is passed separately to View::colour.
struct Rgb {
    double r, g, b;
};

// Screen coordinates in, picture pixels out.
class View {
public:
    View(cairo_t* cr, double scale, const CourseFrame& frame) : cr_(cr), scale_(scale), frame_(frame) {}
    cairo_t* cr() const { return cr_; }
    double scale() const { return scale_; }
    const CourseFrame& frame() const { return frame_; }
    // The screen y of the course picture's top edge.
    double top() const { return frame_.y - frame_.height / 2.0; }
    // No offset here: screen x 0 falls on the canvas's left edge, and one picture unit covers
    // `scale_` pixels.
    double px(double screenX) const { return screenX * scale_; }
    // Measured from the picture's top edge, then pushed below the title band: at scale 2 the top
    // edge lands on pixel row 24 * 2 = 48.
    double py(double screenY) const { return (screenY - top() + kMargin) * scale_; }
    void moveTo(Point p) const { cairo_move_to(cr_, px(p.x), py(p.y)); }
    void lineTo(Point p) const { cairo_line_to(cr_, px(p.x), py(p.y)); }
    // Adds a closed outline to cairo's current path without painting it. Callers can gather
    // several polygons and then fill or stroke them together.
    void polygon(const Polygon& screen) const {
        // An empty polygon has no first point to move to, so it adds nothing to the path.
        if (screen.empty()) return;
        moveTo(screen[0]);
        for (size_t i = 1; i < screen.size(); ++i) lineTo(screen[i]);
        cairo_close_path(cr_);
    }
    void circle(Point c, double r) const {
        // Without a new sub-path, cairo would join the current point to the start of the arc with
        // a straight line.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, px(c.x), py(c.y), r * scale_, 0, 2 * M_PI);
    }
    void colour(Rgb c, double a = 1) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, a); }
    // Line widths are in picture units, so strokes keep their proportion to the course at every
    // scale.
    void width(double w) const { cairo_set_line_width(cr_, w * scale_); }
    void text(Point at, const std::string& s, double size, Rgb c, bool centred = true) const {
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr_, size * scale_);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        // The extents describe the inked box relative to the text's origin, so the bearing is
        // taken off along with half the size to put the ink's middle on `at`. Uncentred text
        // starts at `at`, with its baseline on that y.
        const double x = px(at.x) - (centred ? e.width / 2 + e.x_bearing : 0);
        const double y = py(at.y) - (centred ? e.height / 2 + e.y_bearing : 0);
        // A dark rim keeps small labels readable over any part of the picture.
        cairo_move_to(cr_, x, y);
        // The rim is stroked first and the letters painted over its inner half. At size 4.5 and
        // scale 2 the stroke is 2.25 pixels wide, so about 1.1 pixels show outside each letter.
        cairo_text_path(cr_, s.c_str());
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.8);
        cairo_set_line_width(cr_, 0.25 * size * scale_);
        cairo_stroke(cr_);
        // Stroking consumed the path and its current point, so the origin has to be set again
        // before the letters are shown.
        cairo_move_to(cr_, x, y);
        colour(c);
        cairo_show_text(cr_, s.c_str());
    }
    void arrow(Point from, Point to, Rgb c, double w = 1.2) const {
        const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
        // Points this close give no usable direction, and dividing by a zero length would spoil
        // the coordinates.
        if (len < 1e-3) return;
        // The head is 6 units long, but at most half the arrow: a 16-unit arrow gets 6, an 8-unit
        // one gets 4. Its base is as wide as the head is long, half to each side of the shaft.
        const double ux = dx / len, uy = dy / len, head = std::min(6.0, len * 0.5);
        colour(c);
        width(w);
        moveTo(from);
        lineTo(to);
        // The shaft takes whatever dash is set on the context; the head below is filled, so it
        // stays solid.
        cairo_stroke(cr_);
        const Point a{static_cast<float>(to.x - ux * head - uy * head * 0.5), static_cast<float>(to.y - uy * head + ux * head * 0.5)};
        const Point b{static_cast<float>(to.x - ux * head + uy * head * 0.5), static_cast<float>(to.y - uy * head - ux * head * 0.5)};
        moveTo(to);
        lineTo(a);
        lineTo(b);
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }

private:
    // Borrowed: main creates the context and destroys it after the last drawing call.
    cairo_t* cr_;
    double scale_;
    CourseFrame frame_;
};

// Fixture and fairway polygons need this shift from course to screen coordinates. Element
// positions, drain exits and the layout's points are drawn without it, so passing those through
// would move them twice.
Polygon toScreen(const Polygon& local) {
    Polygon out;
    for (const Point& p : local) out.push_back({p.x + 240, p.y + 148});
    return out;
}

// A shape's polygon placed at a pose: turned `turn` degrees clockwise about its centre, then moved.
Polygon placed(const Polygon& shape, Point at, double turn) {
    // With y pointing down, this rotation looks clockwise: at 90 degrees the point (10, 0) becomes
    // (0, 10), which is below the centre.
    const double a = turn * M_PI / 180, c = std::cos(a), s = std::sin(a);
    Polygon out;
    for (const Point& p : shape)
        out.push_back({static_cast<float>(at.x + p.x * c - p.y * s), static_cast<float>(at.y + p.x * s + p.y * c)});
    return out;
}

// Centred on the origin, so placed() turns it about its own middle.
Polygon rect(double w, double h) {
    const auto x = static_cast<float>(w / 2), y = static_cast<float>(h / 2);
    return {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
}

// The mean of the corners, not the centre of area, so closely spaced corners pull it towards them.
// The polygon must not be empty, or the division is by zero; callers skip empty shapes first.
Point centroid(const Polygon& p) {
    double x = 0, y = 0;
    for (const Point& v : p) x += v.x, y += v.y;
    return {static_cast<float>(x / p.size()), static_cast<float>(y / p.size())};
}

Rgb areaColour(const std::string& id) {
    if (id == "levelWall") return {0.55, 0.35, 0.2};
    if (id == "levelWater") return {0.2, 0.5, 0.95};
    if (id == "levelSand") return {0.93, 0.85, 0.55};
    if (id.starts_with("levelHill")) return {0.35, 0.6, 0.3};
    if (id.starts_with("levelSprint")) return {0.95, 0.6, 0.15};
    if (id.starts_with("levelDrain")) return {0.15, 0.15, 0.15};
    // Magenta makes an id that matches none of the above stand out.
    return {1, 0, 1};
}

// The compass direction at the end of a hill or strip id, as a unit step on screen (y down).
Point direction(const std::string& id) {
    const std::string d = id.substr(id.find_first_of("NESW", 5));
    float x = 0, y = 0;
    for (char c : d) {
        if (c == 'N') y -= 1;
        if (c == 'S') y += 1;
        if (c == 'E') x += 1;
        if (c == 'W') x -= 1;
    }
    // Diagonals are brought back to unit length: N with E sums to (1, -1), length 1.41, and
    // becomes (0.71, -0.71).
    const float len = std::hypot(x, y);
    return len > 0 ? Point{x / len, y / len} : Point{0, 0};
}

void drawFlatCourse(const View& v, const CourseSource& course) {
    v.colour({0.1, 0.25, 0.12});
    cairo_rectangle(v.cr(), v.px(v.frame().x - v.frame().width / 2.0), v.py(v.top()), v.frame().width * v.scale(),
                    v.frame().height * v.scale());
    cairo_fill(v.cr());
    // Painting order matters: fairways cover the background, then fixtures cover the fairways in
    // list order, a later one over an earlier one where they overlap.
    for (const Polygon& f : course.fairways) {
        v.polygon(toScreen(f));
        v.colour({0.3, 0.65, 0.3});
        cairo_fill(v.cr());
    }
    for (const FixtureRecord& f : course.fixtures) {
        if (f.shape.empty()) continue;
        v.polygon(toScreen(f.polygon()));
        // Walls are opaque; other areas let a quarter of the ground beneath show through.
        v.colour(areaColour(f.pe_fixture_id), f.pe_fixture_id == "levelWall" ? 1 : 0.75);
        cairo_fill(v.cr());
    }
}

// Outlines of every fixture, a direction arrow on slopes and strips, and each fixture's index.
void drawFixtures(const View& v, const CourseSource& course) {
    for (size_t i = 0; i < course.fixtures.size(); ++i) {
        const FixtureRecord& f = course.fixtures[i];
        // A fixture without a shape is skipped but still uses up its index, so the labels keep
        // matching positions in the course's fixture list.
        if (f.shape.empty()) continue;
        const Polygon p = toScreen(f.polygon());
        v.polygon(p);
        const bool wall = f.pe_fixture_id == "levelWall";
        v.colour(wall ? Rgb{1, 1, 1} : areaColour(f.pe_fixture_id), 0.9);
        v.width(wall ? 0.4 : 0.6);
        cairo_stroke(v.cr());
        const Point c = centroid(p);
        if (f.pe_fixture_id.starts_with("levelHill") || f.pe_fixture_id.starts_with("levelSprint")) {
            const Point d = direction(f.pe_fixture_id);
            // The arrow is 16 units long for a unit direction and centred on the label's point, 8
            // units to each side.
            v.arrow({c.x - d.x * 8, c.y - d.y * 8}, {c.x + d.x * 8, c.y + d.y * 8},
                    f.pe_fixture_id.starts_with("levelHill") ? Rgb{0.8, 1, 0.8} : Rgb{1, 0.85, 0.4}, 0.8);
        }
        // Labels count from 1, while the list counts from 0: fixtures[0] is marked 1.
        v.text(c, std::to_string(i + 1), 4.5, wall ? Rgb{1, 1, 1} : Rgb{1, 1, 0.6});
    }
}

void drawMarkers(const View& v, const HoleLayout& l) {
    // The start marker's picture, 10 by 30, upright at turn 0; the tick shows which way it faces.
    v.polygon(placed(rect(10, 30), l.start, l.startTurn));
    v.colour({1, 1, 1}, 0.35);
    // Preserving the path lets the same outline be stroked after the fill.
    cairo_fill_preserve(v.cr());
    v.colour({1, 1, 1});
    v.width(0.8);
    cairo_stroke(v.cr());
    // Not an area but a pair of points put through the same turn as the marker: from the middle of
    // its front edge to 6 units beyond it.
    const Polygon tip = placed({{0, -15}, {0, -21}}, l.start, l.startTurn);
    v.arrow(tip[0], tip[1], {1, 1, 1}, 0.8);
    v.circle(l.start, 4);
    v.colour({1, 1, 1});
    cairo_fill(v.cr());

    v.circle(l.holePoint, 6);  // the field that draws the ball in
    v.colour({1, 0.9, 0.2}, 0.25);
    cairo_fill_preserve(v.cr());
    v.colour({1, 0.9, 0.2});
    v.width(0.6);
    cairo_stroke(v.cr());
    // Painted after the field, so the hole's black disc stays visible on top of it.
    v.circle(l.holePoint, 2);
    v.colour({0, 0, 0});
    cairo_fill(v.cr());
}

// The poses an element passes through: its build pose, then the targets of its loop.
struct Sweep {
    std::vector<Point> path;  // build centre, then each target in turn
    bool spins = false;
};

// Gathers the motion of one element from the hole's loops. With no matching member the path holds
// just the build centre, which draws as standing still. One moving member adds three targets,
// giving four points and three legs.
Sweep sweepOf(const HoleElements& e, const ElementRow& r) {
    Sweep s{{r.at}, false};
    for (const MotionLoop& l : e.loops) {
        for (const LoopMember& m : l.members) {
            // A loop can list several elements; the position number ties a member to its row.
            if (m.position != r.position) continue;
            // A spinning member turns in place, so it sets the flag and adds no points to the
            // path.
            if (m.spins) s.spins = true;
            else s.path.insert(s.path.end(), {m.first, m.near, m.far});
        }
    }
    return s;
}

Rgb tintOf(const Tint& t) { return {t.r, t.g, t.b}; }

void drawSweptShape(const View& v, const std::vector<Polygon>& shape, const ElementRow& r, const Sweep& s, Rgb c) {
    // Every pose the motion passes through, faintly: together they fill the swept area.
    auto pose = [&](Point at, double turn) {
        for (const Polygon& p : shape) v.polygon(placed(p, at, turn));
    };
    // 120 poses, 3 degrees apart, cover the full turn about the build centre, starting from the
    // element's own turn.
    if (s.spins) {
        for (int a = 0; a < 360; a += 3) pose(r.at, r.turn + a);
    }
    // Written as i + 1 < size so that the unsigned count cannot wrap. A path of one point has no
    // legs.
    for (size_t i = 0; i + 1 < s.path.size(); ++i) {
        const Point a = s.path[i], b = s.path[i + 1];
        // About one pose per unit of travel: a leg of 37.6 units gives 37 steps and 38 poses. The
        // minimum of 1 keeps the division below valid when two targets coincide.
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y)));
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / steps;
            pose({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, r.turn);
        }
    }
    // The poses were gathered into one path and are filled once, so the faint tint stays even
    // where they overlap. Filling each pose separately would darken the overlaps.
    v.colour(c, 0.18);
    // Overlapping poses wind the same way, so this rule fills them as one area; the even-odd rule
    // would leave gaps where an even number overlap.
    cairo_set_fill_rule(v.cr(), CAIRO_FILL_RULE_WINDING);
    cairo_fill(v.cr());
    // The build pose, solid.
    pose(r.at, r.turn);
    // This comes after the faint fill, which emptied the path, so the build pose alone is painted
    // here.
    v.colour(c, 0.85);
    cairo_fill_preserve(v.cr());
    v.colour({0, 0, 0});
    v.width(0.4);
    cairo_stroke(v.cr());
    for (size_t i = 0; i + 1 < s.path.size(); ++i) {
        // Legs of one unit or less get no arrow; it would be too short to read.
        if (std::hypot(s.path[i + 1].x - s.path[i].x, s.path[i + 1].y - s.path[i].y) > 1)
            v.arrow(s.path[i], s.path[i + 1], c, 0.6);
    }
}

void drawElements(const View& v, const HoleElements& e, const CourseLibrary& shapes) {
    for (const ElementRow& r : e.elements) {
        const ElementKindInfo& info = kindInfo(r.kind);
        const Sweep s = sweepOf(e, r);
        std::vector<Polygon> shape;
        // Some kinds take their outline from a course source of their own, joining its non-empty
        // fixtures. These stay in local coordinates, since placed() moves them to the element. For
        // the other kinds `shape` stays empty.
        if (info.shape[0] != '\0') {
            if (const CourseSource* src = shapes.source(info.shape))
                for (const FixtureRecord& f : src->fixtures)
                    if (!f.shape.empty()) shape.push_back(f.polygon());
        }
        Point label = r.at;
        switch (r.kind) {
            case ElementKind::Bridge: {
                // The vertical extent of the travel, build position included: a bridge built at y
                // 100 that moves to 140 gives lo = 100 and hi = 140.
                float lo = r.at.y, hi = r.at.y;
                for (const Point& p : s.path) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
                // The two positions after the bridge's are read as its upper and lower water.
                // Their heights lengthen the channel at the top and the bottom, and a missing row
                // counts as height 0.
                const ElementRow* up = e.element(r.position + 1);
                const ElementRow* down = e.element(r.position + 2);
                const float hu = up ? up->height : 0, hl = down ? down->height : 0;
                const float half = kBridgeWaterWidth / 2;
                // The channel the bridge and its water cover over its whole travel.
                v.polygon({{r.at.x - half, lo - kBridgeWaterOffset - hu}, {r.at.x + half, lo - kBridgeWaterOffset - hu},
                           {r.at.x + half, hi + kBridgeWaterOffset + hl}, {r.at.x - half, hi + kBridgeWaterOffset + hl}});
                v.colour({0.1, 0.4, 1}, 0.25);
                cairo_fill_preserve(v.cr());
                v.colour({0.4, 0.7, 1});
                v.width(0.6);
                cairo_stroke(v.cr());
                drawSweptShape(v, {rect(info.width, info.height)}, r, s, {0.75, 0.55, 0.3});
                break;
            }
            // This continues the element loop rather than leaving the switch, so the label after
            // the switch is skipped too.
            case ElementKind::Water: continue;  // drawn with its bridge
            case ElementKind::DrainPipe:
                // A plain 15 by 6 rectangle stands in when the pipe has no outline of its own.
                drawSweptShape(v, shape.empty() ? std::vector<Polygon>{rect(15, 6)} : shape, r, s, {0.6, 0.6, 0.65});
                label = {r.at.x, r.at.y - 6};
                break;
            case ElementKind::FloorButton:
                // The square is turned 45 degrees before the row's own turn is added, so at turn 0
                // it shows as a diamond reaching about 8.5 units from its centre.
                drawSweptShape(v, {placed(rect(12, 12), {0, 0}, 45)}, r, s, tintOf(r.tint));
                v.circle(r.at, 6);
                v.colour({1, 1, 1});
                v.width(0.6);
                cairo_stroke(v.cr());
                break;
            case ElementKind::Gate: drawSweptShape(v, {rect(info.width, info.height)}, r, s, tintOf(r.tint)); break;
            default: {
                const bool bouncy = r.kind == ElementKind::MovingBouncyLong || r.kind == ElementKind::MovingBouncyShort ||
                                    r.kind == ElementKind::MovingBouncyTriangle;
                drawSweptShape(v, shape, r, s, bouncy ? Rgb{1, 0.35, 0.6} : Rgb{0.85, 0.85, 0.9});
            }
        }
        // The number is the row's position, the same one that loop members and the bridge's water
        // lookup use.
        v.text(label, "#" + std::to_string(r.position), 4.5, {0.7, 1, 1});
    }
}

// Where each drain sends the ball: a numbered mouth, an arrow to every exit it may use, and the way
// the push at the exit points.
void drawDrains(const View& v, const CourseSource& course, const HoleElements* e) {
    // Filled from the course's fixtures first, so the exits below can find their mouth by drain
    // number. If two fixtures end in the same digit, both are labelled but arrows start from the
    // later one.
    std::map<int, Point> mouths;
    for (const FixtureRecord& f : course.fixtures) {
        if (!f.pe_fixture_id.starts_with("levelDrain") || f.shape.empty()) continue;
        // The id's last character is the number, so this handles a single digit: levelDrain3 gives
        // 3.
        const int k = f.pe_fixture_id.back() - '0';
        const Point c = centroid(toScreen(f.polygon()));
        mouths[k] = c;
        v.text(c, "D" + std::to_string(k), 6, {1, 0.6, 1});
    }
    // Exits come from the element tables; without them the mouths are still numbered.
    if (!e) return;
    for (const DrainRow& d : e->drains) {
        const auto mouth = mouths.find(d.drain);
        for (size_t i = 0; i < d.exits.size(); ++i) {
            const Point x = d.exits[i];
            // An exit whose mouth was not found loses just the dashed arrow; its push, ring and
            // label are still drawn.
            if (mouth != mouths.end()) {
                // Three units on and two off, scaled to pixels. Cairo copies the pattern during
                // the call, so the temporary vector may end with this statement.
                cairo_set_dash(v.cr(), std::vector<double>{3 * v.scale(), 2 * v.scale()}.data(), 2, 0);
                v.arrow(mouth->second, x, {1, 0.6, 1}, 0.6);
                // The dash stays on the context until it is cleared; otherwise the push arrow and
                // the ring below would be dashed too.
                cairo_set_dash(v.cr(), nullptr, 0, 0);
            }
            // The push's direction: kept speeds are positive, except a negated magnitude.
            auto sign = [&](const PushTerm& t) {
                // A term that comes from neither kept speed has no rule, so its factor keeps its
                // own sign. With keepX negated, a factor of 0.5 on Kx counts as -0.5.
                const std::optional<KeepRule> rule = t.from == PushTerm::From::Kx   ? d.keepX
                                                     : t.from == PushTerm::From::Ky ? d.keepY
                                                                                    : std::nullopt;
                return rule == KeepRule::NegatedMagnitude ? -t.factor : t.factor;
            };
            const float px = sign(d.push.x), py = sign(d.push.y);
            const float len = std::hypot(px, py);
            // Drawn 14 units long whatever the strength, so it shows direction alone: a push of
            // (3, 4) ends 8.4 right and 11.2 down. Terms that are both zero draw no arrow.
            if (len > 0) v.arrow(x, {x.x + px / len * 14, x.y + py / len * 14}, {1, 0.3, 1}, 1.0);
            v.circle(x, 4);
            v.colour({1, 0.3, 1});
            v.width(0.6);
            cairo_stroke(v.cr());
            // A drain with several exits gets a suffix counted from 1, such as 2.1 and 2.2; a
            // single exit shows the drain's number alone.
            v.text({x.x + 6, x.y + 6}, std::to_string(d.drain) + (d.exits.size() > 1 ? "." + std::to_string(i + 1) : ""), 4,
                   {1, 0.6, 1});
        }
    }
}

int toInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be used up, so "12x", an empty string and "1.5" are refused, as is a
    // number too large for an int. The exception ends in main's usage message.
    if (ec != std::errc() || p != s.data() + s.size()) throw std::invalid_argument("not a whole number: " + s);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    int hole = 0;
    double scale = 2;
    bool flat = false;
    std::filesystem::path out, courses = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses",
                               images = std::filesystem::path(TOVARIN_ASSETS_DIR) / "images";
    try {
        std::vector<std::string> w(argv + 1, argv + argc);
        for (size_t i = 0; i < w.size(); ++i) {
            // Steps the loop's own index onto the value, so the next pass starts after it. The
            // check runs before the step, which is why the message names the option.
            auto value = [&] {
                if (i + 1 >= w.size()) throw std::invalid_argument(w[i] + " needs a value");
                return w[++i];
            };
            if (w[i] == "--hole") hole = toInt(value());
            else if (w[i] == "--out") out = value();
            else if (w[i] == "--flat") flat = true;
            else if (w[i] == "--scale") scale = std::max(1, toInt(value()));
            else if (w[i] == "--courses") courses = value();
            else if (w[i] == "--images") images = value();
            else throw std::invalid_argument("unknown option " + w[i]);
        }
        if (hole < 1 || hole > kCourseHoles) throw std::invalid_argument("--hole N takes a hole from 1 to 108");
        if (out.empty()) throw std::invalid_argument("--out FILE.png says where the picture goes");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_preview: %s\nusage: tovarin_preview --hole N --out FILE.png [--flat] [--scale S]\n", e.what());
        // Bad arguments exit with 2; failures to load the course or write the picture exit with 1.
        return 2;
    }

    // Must outlive `elements` and `course`, which are plain pointers obtained from it.
    std::shared_ptr<const CourseLibrary> library;
    const HoleElements* elements = nullptr;
    try {
        library = CourseLibrary::load(courses);
        // May be null for a hole without element rows; the drawing below then leaves the elements
        // out.
        elements = library->elements().hole(hole);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_preview: %s\n", e.what());
        return 1;
    }
    const std::string name = "level" + std::to_string(hole);
    const CourseSource* course = library->source(name);
    if (!course) {
        std::fprintf(stderr, "tovarin_preview: hole %d has no course source under %s\n", hole, courses.string().c_str());
        return 1;
    }

    const CourseFrame& frame = library->rules().courseFrame();
    // The title band is scaled along with the frame, matching the shift in py().
    const int w = static_cast<int>(frame.width * scale), h = static_cast<int>((frame.height + kMargin) * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const View v(cr, scale, frame);
    // The background shows in the title band and through any transparent parts of the course
    // picture.
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_paint(cr);

    bool pictured = false;
    if (!flat) {
        // The built picture at the resolution nearest the scale.
        const std::string variant = scale >= 3 ? "@4x" : scale >= 1.5 ? "@2x" : "";
        cairo_surface_t* png = cairo_image_surface_create_from_png((images / (name + variant + ".png")).string().c_str());
        // When loading fails cairo returns a surface in an error state rather than null, so the
        // status decides, and destroying it below is right either way.
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
            // Fits the picture to the canvas width, whatever its resolution: one twice as wide as
            // the canvas is drawn at 0.5. The same factor applies to its height.
            const double s = frame.width * scale / cairo_image_surface_get_width(png);
            // The shift and scaling must end with the picture, since View already works in canvas
            // pixels.
            cairo_save(cr);
            cairo_translate(cr, 0, kMargin * scale);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, png, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            pictured = true;
        }
        cairo_surface_destroy(png);
    }
    // Also the fallback when the picture cannot be loaded; the title then says the drawing is
    // flat.
    if (!pictured) drawFlatCourse(v, *course);

    const HoleLayout& layout = holeLayout(hole);
    // Later layers cover earlier ones: fixtures, elements, drains, then the start marker and the
    // hole on top.
    drawFixtures(v, *course);
    if (elements) drawElements(v, *elements, *library);
    drawDrains(v, *course, elements);
    drawMarkers(v, layout);

    char title[200];
    std::snprintf(title, sizeof title, "Hole %d   star limit %d (par %d)   %zu fixtures   elements: %s%s", hole, starLimit(hole),
                  starLimit(hole) + 1, course->fixtures.size(), layout.elements, pictured ? "" : "   (flat drawing)");
    // The baseline lies 8 units below the canvas's top edge: taking kMargin off cancels the shift
    // that py() adds. The text is not centred, so it starts 4 units from the left.
    v.text({4, static_cast<float>(v.top() - kMargin + 8)}, title, 8, {1, 1, 1}, false);

    // The status is kept so that the context and surface are released on both the success and the
    // failure path.
    const cairo_status_t st = cairo_surface_write_to_png(surface, out.string().c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "tovarin_preview: %s cannot be written: %s\n", out.string().c_str(), cairo_status_to_string(st));
        return 1;
    }
    std::printf("%s\n", out.string().c_str());
    return 0;
}
