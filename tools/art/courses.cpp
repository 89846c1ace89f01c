// The course pictures, "level<N>", drawn from the same source as the course's physics fixtures:
// every area and wall is painted from its fixture polygon, so the picture cannot disagree with the
// geometry. Order: the felt of the fairways, the areas in the order of the source, then the walls
// (all shadows first, then all bodies, so that overlapping wall pieces merge into one wall).
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/course_art.h"
#include "tools/art/images.h"

namespace tov::art {
namespace {

constexpr double kPi = std::numbers::pi;

// --- geometry ------------------------------------------------------------------------------------

struct Vec {
    double x = 0, y = 0;
};

// The compass direction of an area, on screen (north is up the screen, y grows downwards).
Vec compass(const std::string& d) {
    static const std::map<std::string, Vec> dirs = {
        {"N", {0, -1}}, {"S", {0, 1}}, {"E", {1, 0}}, {"W", {-1, 0}},
        {"NE", {std::sqrt(0.5), -std::sqrt(0.5)}}, {"NW", {-std::sqrt(0.5), -std::sqrt(0.5)}},
        {"SE", {std::sqrt(0.5), std::sqrt(0.5)}},  {"SW", {-std::sqrt(0.5), std::sqrt(0.5)}},
    };
    return dirs.at(d);
}

// Two convex polygons overlap or touch (no separating axis with a gap wider than eps).
bool touches(const Polygon& a, const Polygon& b, double eps = 0.05) {
    for (const Polygon* p : {&a, &b}) {
        for (size_t i = 0; i < p->size(); ++i) {
            const Point u = (*p)[i], v = (*p)[(i + 1) % p->size()];
            const Vec axis{-(v.y - u.y), v.x - u.x};
            const double len = std::hypot(axis.x, axis.y);
            if (len < 1e-9) continue;
            double a0 = 1e30, a1 = -1e30, b0 = 1e30, b1 = -1e30;
            for (const Point& q : a) {
                const double t = (q.x * axis.x + q.y * axis.y) / len;
                a0 = std::min(a0, t), a1 = std::max(a1, t);
            }
            for (const Point& q : b) {
                const double t = (q.x * axis.x + q.y * axis.y) / len;
                b0 = std::min(b0, t), b1 = std::max(b1, t);
            }
            if (a1 + eps < b0 || b1 + eps < a0) return false;
        }
    }
    return true;
}

bool insideConvex(const Polygon& positive, double x, double y, double margin) {
    for (size_t i = 0; i < positive.size(); ++i) {
        const Point u = positive[i], v = positive[(i + 1) % positive.size()];
        const double len = std::hypot(v.x - u.x, v.y - u.y);
        if (len < 1e-9) continue;
        if (((v.x - u.x) * (y - u.y) - (v.y - u.y) * (x - u.x)) / len < margin) return false;
    }
    return true;
}

Polygon circlePolygon(double r) {
    Polygon p;
    for (int i = 0; i < 48; ++i)
        p.push_back({static_cast<float>(r * std::cos(i * kPi / 24)), static_cast<float>(r * std::sin(i * kPi / 24))});
    return p;
}

// --- what a course is made of --------------------------------------------------------------------

// One area as the player sees it: fixtures with the same id that touch one another.
struct Area {
    std::string id;
    std::vector<Polygon> pieces;  // positively wound
    size_t firstFixture = 0;
};

struct Course {
    std::vector<Polygon> fairways;
    std::vector<Polygon> channels;  // water under a bridge: picture only
    std::vector<Polygon> walls;
    std::vector<Area> areas;  // in the order of their first fixture
};

bool isDirection(const std::string& d) {
    return d == "N" || d == "E" || d == "S" || d == "W" || d == "NE" || d == "NW" || d == "SE" || d == "SW";
}

bool isAreaId(const std::string& id) {
    if (id == "levelWater" || id == "levelSand") return true;
    if (id.rfind("levelHill", 0) == 0) return isDirection(id.substr(9));
    if (id.rfind("levelSprint", 0) == 0) return isDirection(id.substr(11));
    return id.size() == 11 && id.rfind("levelDrain", 0) == 0 && id[10] >= '1' && id[10] <= '4';
}

// "level" and a hole number.
bool isCourseName(const std::string& name) {
    if (name.size() < 6 || name.rfind("level", 0) != 0 || name[5] == '0') return false;
    return std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Course gather(const CourseSource& src) {
    Course c;
    for (const Polygon& f : src.fairways) c.fairways.push_back(positivelyWound(f));
    for (const Polygon& f : src.channels) c.channels.push_back(positivelyWound(f));
    struct Piece {
        std::string id;
        Polygon polygon;
        size_t index;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < src.fixtures.size(); ++i) {
        const FixtureRecord& f = src.fixtures[i];
        Polygon p = positivelyWound(f.radius ? circlePolygon(*f.radius) : f.polygon());
        if (f.pe_fixture_id == "levelWall") c.walls.push_back(std::move(p));
        else if (isAreaId(f.pe_fixture_id)) pieces.push_back({f.pe_fixture_id, std::move(p), i});
        else
            throw ArtError(src.name + " line " + std::to_string(f.sourceLine) + ": a course fixture with id '" +
                           f.pe_fixture_id + "' has no picture");
    }
    // Join touching pieces of one kind (union-find), so an area split into convex pieces is painted
    // as one: one gradient, one pattern, one edge.
    std::vector<size_t> root(pieces.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (pieces[i].id == pieces[j].id && touches(pieces[i].polygon, pieces[j].polygon))
                root[find(j)] = find(i);
    std::map<size_t, size_t> areaOf;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const size_t r = find(i);
        auto [it, fresh] = areaOf.try_emplace(r, c.areas.size());
        if (fresh) c.areas.push_back({pieces[i].id, {}, pieces[i].index});
        c.areas[it->second].pieces.push_back(pieces[i].polygon);
    }
    return c;
}

// --- painting helpers ----------------------------------------------------------------------------

void addAll(cairo_t* cr, const std::vector<Polygon>& ps, double dx = 0, double dy = 0) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    for (const Polygon& p : ps) addPolygon(cr, p);
    cairo_restore(cr);
}

// A band along the edges of a union of polygons on the side facing (-dx, -dy): the union less the
// union moved by (dx, dy). Pieces that overlap make no seams.
void edgeBand(cairo_t* cr, const std::vector<Polygon>& ps, double dx, double dy, Rgb colour, double alpha) {
    cairo_push_group(cr);
    addAll(cr, ps);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    addAll(cr, ps, dx, dy);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

struct Box {
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
};

Box boxOf(const std::vector<Polygon>& ps) {
    Box b;
    for (const Polygon& p : ps) {
        double x0, y0, x1, y1;
        bounds(p, x0, y0, x1, y1);
        b.x0 = std::min(b.x0, x0), b.y0 = std::min(b.y0, y0), b.x1 = std::max(b.x1, x1), b.y1 = std::max(b.y1, y1);
    }
    return b;
}

// The extent of the area along a direction.
void extent(const std::vector<Polygon>& ps, Vec d, double& lo, double& hi) {
    lo = 1e30, hi = -1e30;
    for (const Polygon& p : ps)
        for (const Point& q : p) {
            const double t = q.x * d.x + q.y * d.y;
            lo = std::min(lo, t), hi = std::max(hi, t);
        }
}

Vec areaCentre(const std::vector<Polygon>& ps) {
    double a = 0, x = 0, y = 0;
    for (const Polygon& p : ps) {
        const double w = std::abs(signedArea(p));
        const Point c = centroid(p);
        a += w, x += c.x * w, y += c.y * w;
    }
    return a > 0 ? Vec{x / a, y / a} : Vec{};
}

bool insideArea(const std::vector<Polygon>& ps, double x, double y, double margin) {
    return std::any_of(ps.begin(), ps.end(), [&](const Polygon& p) { return insideConvex(p, x, y, margin); });
}

// --- felt ----------------------------------------------------------------------------------------

void drawFelt(cairo_t* cr, const std::vector<Polygon>& fairways, double width, double height) {
    if (fairways.empty()) return;
    cairo_save(cr);
    addAll(cr, fairways);
    cairo_clip(cr);
    setColour(cr, colour::felt);
    cairo_paint(cr);

    // Broad mowing stripes on the diagonal.
    for (double s = -width; s < width; s += 40) {
        cairo_move_to(cr, s, -height);
        cairo_line_to(cr, s + 20, -height);
        cairo_line_to(cr, s + 20 + 2 * height, height);
        cairo_line_to(cr, s + 2 * height, height);
        cairo_close_path(cr);
    }
    setColour(cr, colour::feltStripe, 0.55);
    cairo_fill(cr);

    // The nap of the felt: short flecks, darker and lighter.
    const Box b = boxOf(fairways);
    Random rng(0xFE17);
    for (int pass = 0; pass < 2; ++pass) {
        const int count = static_cast<int>((b.x1 - b.x0) * (b.y1 - b.y0) / 14);
        for (int i = 0; i < count; ++i) {
            const double x = rng.range(b.x0, b.x1), y = rng.range(b.y0, b.y1), a = rng.range(0, kPi);
            const double l = rng.range(0.3, 0.7);
            cairo_move_to(cr, x - std::cos(a) * l, y - std::sin(a) * l);
            cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        }
        cairo_set_line_width(cr, 0.35);
        if (pass == 0) setColour(cr, colour::feltFleck, 0.45);
        else setColour(cr, colour::feltStripe, 0.7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// --- areas ---------------------------------------------------------------------------------------

void drawWater(cairo_t* cr, const Area& a) {
    cairo_save(cr);
    addAll(cr, a.pieces);
    cairo_clip(cr);
    setColour(cr, colour::water);
    cairo_paint(cr);
    // Little wave crests, in staggered rows.
    const Box b = boxOf(a.pieces);
    cairo_set_line_width(cr, 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    int row = 0;
    for (double y = b.y0 + 4; y < b.y1 + 4; y += 6.5, ++row) {
        for (double x = b.x0 - 12 + (row % 2) * 7; x < b.x1 + 12; x += 14) {
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, x, y + 2.2, 3.2, -kPi * 0.2, -kPi * 0.8);
        }
    }
    setColour(cr, colour::waterWave, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The bank's shadow on the far side of the light, and a glint along the near bank.
    edgeBand(cr, a.pieces, 2.2, 2.2, colour::waterDeep, 0.75);
    edgeBand(cr, a.pieces, -1.0, -1.0, colour::waterWave, 0.55);
}

void drawSand(cairo_t* cr, const Area& a) {
    cairo_save(cr);
    addAll(cr, a.pieces);
    cairo_clip(cr);
    setColour(cr, colour::sand);
    cairo_paint(cr);
    const Box b = boxOf(a.pieces);
    Random rng(0x5A4D + a.firstFixture);
    const int count = static_cast<int>((b.x1 - b.x0) * (b.y1 - b.y0) / 5);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count / 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, rng.range(b.x0, b.x1), rng.range(b.y0, b.y1), rng.range(0.25, 0.5), 0, 2 * kPi);
        }
        setColour(cr, pass == 0 ? colour::sandGrainDark : colour::sandGrainLight, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    edgeBand(cr, a.pieces, 2.0, 2.0, colour::sandEdge, 0.8);
    edgeBand(cr, a.pieces, -0.8, -0.8, colour::sandGrainLight, 0.6);
}

// An arrow of length len centred on (x, y) pointing along d.
void arrow(cairo_t* cr, double x, double y, Vec d, double len) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, std::atan2(d.y, d.x));
    const double h = len / 2, head = len * 0.45, w = len * 0.16;
    cairo_move_to(cr, -h, -w / 2);
    cairo_line_to(cr, h - head, -w / 2);
    cairo_line_to(cr, h - head, -head * 0.7);
    cairo_line_to(cr, h, 0);
    cairo_line_to(cr, h - head, head * 0.7);
    cairo_line_to(cr, h - head, w / 2);
    cairo_line_to(cr, -h, w / 2);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Places for a repeated mark: a grid of the given spacing over the area, keeping only points well
// inside it; at least the area's centre.
std::vector<Vec> markSpots(const Area& a, double spacing, double margin) {
    const Box b = boxOf(a.pieces);
    const int nx = std::max(1, static_cast<int>((b.x1 - b.x0) / spacing));
    const int ny = std::max(1, static_cast<int>((b.y1 - b.y0) / spacing));
    std::vector<Vec> spots;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const double x = b.x0 + (b.x1 - b.x0) * (i + 0.5) / nx, y = b.y0 + (b.y1 - b.y0) * (j + 0.5) / ny;
            if (insideArea(a.pieces, x, y, margin)) spots.push_back({x, y});
        }
    if (spots.empty()) spots.push_back(areaCentre(a.pieces));
    return spots;
}

// A slope: light at the top, dark at the foot, faint contour lines and arrows pointing downhill.
void drawHill(cairo_t* cr, const Area& a, Vec down) {
    double lo, hi;
    extent(a.pieces, down, lo, hi);
    double acrossLo, acrossHi;
    const Vec across{-down.y, down.x};
    extent(a.pieces, across, acrossLo, acrossHi);

    cairo_save(cr);
    addAll(cr, a.pieces);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(down.x * lo, down.y * lo, down.x * hi, down.y * hi);
    cairo_pattern_add_color_stop_rgb(g, 0, colour::hillTop.r, colour::hillTop.g, colour::hillTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, colour::hillFoot.r, colour::hillFoot.g, colour::hillFoot.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    // Contours across the slope.
    cairo_set_line_width(cr, 0.6);
    for (double t = lo + 5; t < hi; t += 7) {
        cairo_move_to(cr, down.x * t + across.x * acrossLo, down.y * t + across.y * acrossLo);
        cairo_line_to(cr, down.x * t + across.x * acrossHi, down.y * t + across.y * acrossHi);
    }
    setColour(cr, colour::ink, 0.12);
    cairo_stroke(cr);

    const double size = std::clamp(std::min(hi - lo, acrossHi - acrossLo) * 0.55, 6.0, 18.0);
    for (const Vec& s : markSpots(a, size * 2.4, size * 0.4)) {
        arrow(cr, s.x, s.y, down, size);
        setColour(cr, colour::ink, 0.3);
        cairo_set_line_width(cr, 0.9);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, colour::hillArrow, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    edgeBand(cr, a.pieces, 0.8, 0.8, colour::hillTop, 0.5);
    edgeBand(cr, a.pieces, -0.8, -0.8, colour::hillFoot, 0.5);
}

// A speed strip: a bright lane of chevrons pointing the way it pushes.
void drawStrip(cairo_t* cr, const Area& a, Vec dir) {
    double lo, hi, acrossLo, acrossHi;
    const Vec across{-dir.y, dir.x};
    extent(a.pieces, dir, lo, hi);
    extent(a.pieces, across, acrossLo, acrossHi);
    const double width = acrossHi - acrossLo;
    const int lanes = std::max(1, static_cast<int>(std::lround(width / 22)));
    const double laneWidth = width / lanes;
    const double arm = std::clamp(laneWidth * 0.32, 2.5, 8.0);  // half the chevron's width
    const double step = arm * 1.5;

    cairo_save(cr);
    addAll(cr, a.pieces);
    cairo_clip(cr);
    setColour(cr, colour::strip);
    cairo_paint(cr);
    cairo_set_line_width(cr, std::max(1.0, arm * 0.38));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int lane = 0; lane < lanes; ++lane) {
        const double c = acrossLo + laneWidth * (lane + 0.5);
        for (double t = lo + step * 0.4; t < hi + arm; t += step) {
            const double tipX = dir.x * t + across.x * c, tipY = dir.y * t + across.y * c;
            const double backX = tipX - dir.x * arm * 0.8, backY = tipY - dir.y * arm * 0.8;
            cairo_move_to(cr, backX + across.x * arm, backY + across.y * arm);
            cairo_line_to(cr, tipX, tipY);
            cairo_line_to(cr, backX - across.x * arm, backY - across.y * arm);
        }
    }
    setColour(cr, colour::stripChevron, 0.95);
    cairo_stroke(cr);
    cairo_restore(cr);
    edgeBand(cr, a.pieces, 0.9, 0.9, colour::stripEdge, 0.9);
    edgeBand(cr, a.pieces, -0.9, -0.9, colour::stripEdge, 0.9);
}

// A drain mouth: a dark grate with its number.
void drawDrain(cairo_t* cr, const Area& a, int number) {
    const Box b = boxOf(a.pieces);
    cairo_save(cr);
    addAll(cr, a.pieces);
    cairo_clip(cr);
    setColour(cr, colour::drain);
    cairo_paint(cr);
    const bool wide = b.x1 - b.x0 >= b.y1 - b.y0;  // bars run along the longer side
    cairo_set_line_width(cr, 0.9);
    if (wide)
        for (double y = b.y0 + 1.8; y < b.y1 - 1; y += 2.4) cairo_move_to(cr, b.x0, y), cairo_line_to(cr, b.x1, y);
    else
        for (double x = b.x0 + 1.8; x < b.x1 - 1; x += 2.4) cairo_move_to(cr, x, b.y0), cairo_line_to(cr, x, b.y1);
    setColour(cr, colour::drainBar);
    cairo_stroke(cr);

    const Vec c = areaCentre(a.pieces);
    const double size = std::clamp(std::min(b.x1 - b.x0, b.y1 - b.y0) * 0.55, 4.5, 9.0);
    cairo_arc(cr, c.x, c.y, size * 0.55, 0, 2 * kPi);
    setColour(cr, colour::drain);
    cairo_fill(cr);
    const std::string text = std::to_string(number);
    useGameFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, c.x - e.x_bearing - e.width / 2, c.y - e.y_bearing - e.height / 2);
    setColour(cr, colour::drainNumber);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
    edgeBand(cr, a.pieces, 1.0, 1.0, colour::drainRim, 0.9);
    edgeBand(cr, a.pieces, -0.8, -0.8, colour::drainRim, 0.5);
}

void drawArea(cairo_t* cr, const Area& a) {
    const std::string& id = a.id;
    if (id == "levelWater") return drawWater(cr, a);
    if (id == "levelSand") return drawSand(cr, a);
    if (id.rfind("levelHill", 0) == 0) return drawHill(cr, a, compass(id.substr(9)));
    if (id.rfind("levelSprint", 0) == 0) return drawStrip(cr, a, compass(id.substr(11)));
    if (id.rfind("levelDrain", 0) == 0) return drawDrain(cr, a, std::stoi(id.substr(10)));
}

}  // namespace

// --- walls ---------------------------------------------------------------------------------------

void drawWalls(cairo_t* cr, const std::vector<Polygon>& walls, bool castShadow) {
    if (walls.empty()) return;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A soft shadow cast down and to the right: a few widening layers, each one union.
    const struct {
        double grow, alpha;
    } shadow[] = {{3.2, 0.08}, {1.9, 0.1}, {0.7, 0.14}};
    for (const auto& layer : shadow) {
        if (!castShadow) break;
        // Each wall grown by half the layer's width: filled outward copies where their corners stay
        // close (far cheaper than stroking), stroked where a sharp corner would throw a spike.
        std::vector<Polygon> grown, sharp;
        for (const Polygon& w : walls) {
            Polygon g = inset(w, -layer.grow / 2);
            bool close = !g.empty() && g.size() == w.size();
            for (size_t i = 0; close && i < g.size(); ++i)
                close = std::hypot(g[i].x - w[i].x, g[i].y - w[i].y) < layer.grow * 1.2;
            (close ? grown : sharp).push_back(close ? std::move(g) : w);
        }
        cairo_push_group(cr);
        setColour(cr, colour::ink);
        addAll(cr, grown, 1.4, 2.0);
        cairo_fill(cr);
        if (!sharp.empty()) {
            addAll(cr, sharp, 1.4, 2.0);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, layer.grow);
            cairo_stroke(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, layer.alpha);
    }

    // Outline: the fixture itself; the body sits a little inside it.
    addAll(cr, walls);
    setColour(cr, colour::wallOutline);
    cairo_fill(cr);
    std::vector<Polygon> bodies;
    for (const Polygon& w : walls)
        if (Polygon in = inset(w, 0.75); !in.empty()) bodies.push_back(std::move(in));
    addAll(cr, bodies);
    setColour(cr, colour::wallBody);
    cairo_fill(cr);
    // Bevel: lit along the upper-left edges, shaded along the lower-right ones.
    edgeBand(cr, bodies, 1.2, 1.2, colour::wallBevel, 1);
    edgeBand(cr, bodies, -1.0, -1.0, colour::wallShade, 1);
}

namespace {

void drawCourse(cairo_t* cr, const Course& c, const CourseFrame& frame) {
    cairo_translate(cr, frame.width / 2.0, frame.height / 2.0);
    drawFelt(cr, c.fairways, frame.width, frame.height);
    if (!c.channels.empty()) drawWater(cr, Area{"levelWater", c.channels, 0});
    for (const Area& a : c.areas) drawArea(cr, a);
    drawWalls(cr, c.walls, true);
}

}  // namespace

std::string describe(const CourseSource& src) {
    std::ostringstream s;
    s << std::hexfloat << src.name << '\n';
    for (const FixtureRecord& f : src.fixtures) {
        s << f.pe_fixture_id << (f.radius ? " r " + std::to_string(*f.radius) : std::string());
        for (float v : f.shape) s << ' ' << v;
        s << '\n';
    }
    for (const auto* list : {&src.fairways, &src.channels}) {
        for (const Polygon& p : *list) {
            s << (list == &src.fairways ? "fairway" : "channel");
            for (const Point& q : p) s << ' ' << q.x << ' ' << q.y;
            s << '\n';
        }
    }
    return s.str();
}

void addCourses(Catalogue& catalogue, const std::vector<CourseSource>& sources, const CourseFrame& frame) {
    for (const CourseSource& src : sources) {
        if (!isCourseName(src.name)) continue;
        auto course = std::make_shared<const Course>(gather(src));
        Drawing d;
        d.draw = [course, frame](cairo_t* cr, double, double) { drawCourse(cr, *course, frame); };
        // The fixtures are placed about the centre of the course frame.
        d.fits = [frame](double w, double h) {
            if (w != frame.width || h != frame.height)
                throw ArtError("a course picture is " + std::to_string(int(frame.width)) + " x " +
                               std::to_string(int(frame.height)) + ", as its fixtures are laid out");
        };
        d.inputs = describe(src) + "frame " + std::to_string(frame.width) + " " + std::to_string(frame.height) + "\n";
        catalogue.add(src.name, std::move(d));
    }
}

}  // namespace tov::art
