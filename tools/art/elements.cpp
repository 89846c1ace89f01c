// The course elements that sit on the course picture: moving and bouncy walls and blocks (painted from
// their shape sources, so picture and body agree), the bridge over moving water, the drain pipe, and the
// floor button with its gate. Buttons and gates are tinted by the game (red, green, blue, magenta), so
// they are drawn in whites and greys that take the tint, with dark outlines that stay dark.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "tools/art/course_art.h"
#include "tools/art/images.h"
#include "tools/art/ui.h"

namespace tov::art {
namespace {

using namespace ui;

struct Shape {
    std::vector<Polygon> pieces;  // positively wound, about the picture's centre
    double x0, y0, x1, y1;
};

Shape shapeOf(const CourseSource& src) {
    Shape s{{}, 1e30, 1e30, -1e30, -1e30};
    for (const FixtureRecord& f : src.fixtures) {
        if (f.radius) throw ArtError(src.name + " line " + std::to_string(f.sourceLine) + ": an element picture has no circles");
        s.pieces.push_back(positivelyWound(f.polygon()));
        double a, b, c, d;
        bounds(s.pieces.back(), a, b, c, d);
        s.x0 = std::min(s.x0, a), s.y0 = std::min(s.y0, b), s.x1 = std::max(s.x1, c), s.y1 = std::max(s.y1, d);
    }
    if (s.pieces.empty()) throw ArtError(src.name + ": the shape source has no fixtures to draw");
    return s;
}

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The picture is the shape's box: a listed size that differs would put the picture off its body.
Drawing shapeDrawing(std::shared_ptr<const Shape> shape, const CourseSource& src,
                     std::function<void(cairo_t*, const Shape&)> paint) {
    const std::string name = src.name;
    Drawing d;
    d.inputs = describe(src);
    d.draw = [shape, paint](cairo_t* cr, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        paint(cr, *shape);
    };
    d.fits = [shape, name](double w, double h) {
        const double sw = shape->x1 - shape->x0, sh = shape->y1 - shape->y0;
        if (std::abs(sw - w) > 0.01 || std::abs(sh - h) > 0.01 || std::abs(shape->x0 + shape->x1) > 0.01 ||
            std::abs(shape->y0 + shape->y1) > 0.01)
            throw ArtError("its shape source courses/shapes/" + name + ".course spans " + number(sw) + " x " +
                           number(sh) + (std::abs(shape->x0 + shape->x1) > 0.01 || std::abs(shape->y0 + shape->y1) > 0.01
                                             ? " off its centre"
                                             : "") +
                           ", not the listed " + number(w) + " x " + number(h));
    };
    return d;
}

void addPieces(cairo_t* cr, const std::vector<Polygon>& ps, double dx = 0, double dy = 0) {
    for (const Polygon& p : ps) {
        cairo_new_sub_path(cr);
        for (const Point& q : p) cairo_line_to(cr, q.x + dx, q.y + dy);
        cairo_close_path(cr);
    }
}

// A rubber bumper: the bouncy walls are pink with white stripes, so that they read apart from the
// wooden walls at a glance.
void paintBouncy(cairo_t* cr, const Shape& s) {
    addPieces(cr, s.pieces);
    setColour(cr, hex(0x5C0F33));
    cairo_fill(cr);
    std::vector<Polygon> bodies;
    for (const Polygon& p : s.pieces)
        if (Polygon in = inset(p, 0.8); !in.empty()) bodies.push_back(std::move(in));
    cairo_save(cr);
    addPieces(cr, bodies);
    cairo_clip(cr);
    setColour(cr, hex(0xFF9CC8));
    cairo_paint(cr);
    addPieces(cr, bodies, 0.9, 0.9);
    setColour(cr, hex(0xEE3F8C));
    cairo_fill(cr);
    // Stripes across the bumper.
    const double span = std::max(s.x1 - s.x0, s.y1 - s.y0);
    for (double t = -2 * span; t < 2 * span; t += 6) {
        cairo_move_to(cr, s.x0 - span, t - span);
        cairo_line_to(cr, s.x0 + span * 2, t + span * 2);
    }
    cairo_set_line_width(cr, 2.2);
    setColour(cr, kWhite, 0.45);
    cairo_stroke(cr);
    addPieces(cr, bodies);
    addPieces(cr, bodies, -0.7, -0.7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, hex(0xA51F5C), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Wooden planks across a frame: the dry way over a water channel, crossed from side to side.
void drawBridge(cairo_t* cr, double w, double h) {
    const double rail = h * 0.16;
    roundedRect(cr, 0, 0, w, h, 1.5);
    setColour(cr, colour::wallOutline);
    cairo_fill(cr);
    // Planks, one every 6 units, each a slightly different brown.
    const int planks = std::max(1, static_cast<int>(std::lround((w - 2) / 6)));
    const double pw = (w - 2) / planks;
    Random rng(0xB21D6E);
    for (int i = 0; i < planks; ++i) {
        const double x = 1 + i * pw;
        const Rgb wood = mix(colour::wallBody, colour::wallBevel, rng.range(0.05, 0.35));
        cairo_rectangle(cr, x + 0.35, rail, pw - 0.7, h - 2 * rail);
        setColour(cr, wood);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 0.35, rail, 0.7, h - 2 * rail);
        setColour(cr, colour::wallBevel, 0.8);
        cairo_fill(cr);
        // Two nails at each end.
        for (double y : {rail + 1.3, h - rail - 1.3}) {
            cairo_arc(cr, x + pw / 2, y, 0.45, 0, 2 * kPi);
            setColour(cr, colour::wallOutline, 0.8);
            cairo_fill(cr);
        }
    }
    // The rails along both long sides.
    for (double y : {0.6, h - rail - 0.6}) {
        roundedRect(cr, 0.6, y, w - 1.2, rail, rail / 2);
        setColour(cr, colour::wallShade);
        cairo_fill(cr);
        roundedRect(cr, 0.9, y + 0.3, w - 1.8, rail * 0.45, rail / 4);
        setColour(cr, colour::wallBevel, 0.7);
        cairo_fill(cr);
    }
}

// A short metal spout seen from above, with a flange at each end.
void drawPipe(cairo_t* cr, const Shape& s) {
    const double x0 = s.x0, y0 = s.y0, w = s.x1 - s.x0, h = s.y1 - s.y0;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.67, 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0.3, 0.93, 0.95, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.40, 0.46);
    roundedRect(cr, x0, y0, w, h, std::min(1.2, h / 3));
    setColour(cr, colour::ink);
    cairo_fill(cr);
    cairo_set_source(cr, g);
    roundedRect(cr, x0 + 0.5, y0 + 0.5, w - 1, h - 1, std::min(0.9, h / 4));
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double flange = std::min(2.2, w / 5);
    for (double x : {x0 + 0.5, x0 + w - 0.5 - flange}) {
        cairo_rectangle(cr, x, y0 + 0.5, flange, h - 1);
        setColour(cr, colour::ink, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, x + flange * 0.3, y0 + 0.5, flange * 0.25, h - 1);
        setColour(cr, kWhite, 0.35);
        cairo_fill(cr);
    }
}

// A round floor plate, 26 across (shown at 13): dark outline, white rim, pale face.
void drawFloorButton(cairo_t* cr, double w, double h) {
    const double c = w / 2, r = std::min(w, h) / 2, k = r / 13;
    cairo_arc(cr, c, h / 2, r - 0.2 * k, 0, 2 * kPi);
    setColour(cr, colour::ink, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, c, h / 2, r - 1.0 * k, 0, 2 * kPi);
    setColour(cr, colour::ink);
    cairo_fill(cr);
    cairo_arc(cr, c, h / 2, r - 2.4 * k, 0, 2 * kPi);
    setColour(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, c + 0.5 * k, h / 2 + 0.7 * k, r - 4.6 * k, 0, 2 * kPi);
    setColour(cr, hex(0x9A9A9A));
    cairo_fill(cr);
    cairo_arc(cr, c, h / 2, r - 4.6 * k, 0, 2 * kPi);
    setColour(cr, hex(0xE6E6E6));
    cairo_fill(cr);
    cairo_arc(cr, c, h / 2, r - 7.6 * k, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.1 * k);
    setColour(cr, hex(0xB0B0B0));
    cairo_stroke(cr);
    cairo_arc(cr, c - 2.2 * k, h / 2 - 2.4 * k, 2.0 * k, 0, 2 * kPi);
    setColour(cr, hex(0xFFFFFF), 0.9);
    cairo_fill(cr);
}

// The gate's end posts, in the bar's colours.
void gatePosts(cairo_t* cr, double w, double h) {
    const double post = std::min(h + 1, w / 6);
    for (double x : {0.0, w - post}) {
        roundedRect(cr, x, 0, post, h, h * 0.3);
        setColour(cr, colour::ink);
        cairo_fill(cr);
        roundedRect(cr, x + 0.8, 0.8, post - 1.6, h - 1.6, h * 0.2);
        setColour(cr, hex(0xC8C8C8));
        cairo_fill(cr);
        cairo_arc(cr, x + post / 2, h / 2, std::min(post, h) * 0.16, 0, 2 * kPi);
        setColour(cr, colour::ink, 0.7);
        cairo_fill(cr);
    }
}

// A closed gate: a striped bar across the passage between its posts.
void drawGate(cairo_t* cr, double w, double h) {
    roundedRect(cr, 0.5, 0.3, w - 1, h - 0.6, h * 0.3);
    setColour(cr, colour::ink);
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 1.3, 1.1, w - 2.6, h - 2.2, h * 0.2);
    cairo_clip(cr);
    setColour(cr, kWhite);
    cairo_paint(cr);
    for (double x = -h; x < w + h; x += 5) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 2.4, h);
        cairo_line_to(cr, x + 2.4 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    setColour(cr, hex(0x8C8C8C));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 1.1, w, (h - 2.2) * 0.3);
    setColour(cr, kWhite, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    gatePosts(cr, w, h);
}

// An open gate: the posts only, with a faint dashed line where the bar was.
void drawGateOpen(cairo_t* cr, double w, double h) {
    const double post = std::min(h + 1, w / 6);
    cairo_move_to(cr, post + 1.5, h / 2);
    cairo_line_to(cr, w - post - 1.5, h / 2);
    const double dash[] = {2.5, 2.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kWhite, 0.55);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    gatePosts(cr, w, h);
}

}  // namespace

void addElements(Catalogue& c, const std::vector<CourseSource>& sources) {
    std::map<std::string, const CourseSource*> byName;
    for (const CourseSource& s : sources) byName[s.name] = &s;
    // A shape without a source gets no drawing: the list check reports it.
    auto add = [&](const std::string& name, std::function<void(cairo_t*, const Shape&)> paint) {
        const auto it = byName.find(name);
        if (it == byName.end()) return;
        c.add(name, shapeDrawing(std::make_shared<const Shape>(shapeOf(*it->second)), *it->second, std::move(paint)));
    };
    for (const char* name : {"movingWallLong", "movingWallShort", "movingWallTriangle"})
        add(name, [](cairo_t* cr, const Shape& sh) { drawWalls(cr, sh.pieces, false); });
    for (const char* name : {"movingBouncyLong", "movingBouncyShort", "movingBouncyTriangle"}) add(name, paintBouncy);
    add("drainpipe", drawPipe);

    c.add("bridge90", drawBridge);
    c.add("button", drawFloorButton);
    c.add("gate", drawGate);
    c.add("gateOpen", drawGateOpen);
}

}  // namespace tov::art
