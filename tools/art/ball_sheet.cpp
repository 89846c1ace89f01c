// The ball sheet: the plain ball, its mega, swing and combined looks with the frames that turn one
// into another, and the ball sinking into water. Every frame is drawn into the rectangle that the
// sheet's data module gives it at each resolution.
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "assets/sheet_data.h"
#include "tools/art/images.h"
#include "tools/art/ui.h"

namespace tov::art {
namespace {

constexpr double kPi = std::numbers::pi;

// Everything that tells one ball look from another; in-between frames blend two looks field by field.
struct BallLook {
    Rgb light, mid, dark;  // body shading from the highlight to the rim
    double dimples = 0;    // strength of the dimple pattern
    double glow = 0;       // the mega ball's inner glow and sparkle
    Rgb ringColour;        // a band round the core
    double ring = 0;
    double streaks = 0;  // the swing ball's speed streaks
};

const BallLook kPlain{hex(0xFFFFFF), hex(0xEEF1F5), hex(0xA9B3C0), 1, 0, hex(0xE8281E), 0, 0};
const BallLook kMega{hex(0xFFF8C4), hex(0xFFC21A), hex(0xD86A00), 0.25, 1, hex(0xE8281E), 0, 0};
const BallLook kSwing{hex(0xFFB5A6), hex(0xEE3A2C), hex(0x9C1010), 0.2, 0, hex(0xE8281E), 0, 1};
const BallLook kBoth{hex(0xFFF8C4), hex(0xFFC21A), hex(0xD86A00), 0.15, 0.7, hex(0xE0261C), 1, 0.55};

double lerp(double a, double b, double t) { return a + (b - a) * t; }

BallLook blend(const BallLook& a, const BallLook& b, double t) {
    return {mix(a.light, b.light, t), mix(a.mid, b.mid, t),       mix(a.dark, b.dark, t),
            lerp(a.dimples, b.dimples, t), lerp(a.glow, b.glow, t), mix(a.ringColour, b.ringColour, t),
            lerp(a.ring, b.ring, t),     lerp(a.streaks, b.streaks, t)};
}

// The look sunk a little way under water: colours drawn towards the deep water blue.
BallLook underWater(const BallLook& a, double depth) {
    BallLook l = a;
    for (Rgb* c : {&l.light, &l.mid, &l.dark, &l.ringColour}) *c = mix(*c, colour::waterDeep, depth);
    l.glow *= 1 - depth;
    return l;
}

void sparkle(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x, y - size);
    cairo_curve_to(cr, x + size * 0.12, y - size * 0.12, x + size * 0.12, y - size * 0.12, x + size, y);
    cairo_curve_to(cr, x + size * 0.12, y + size * 0.12, x + size * 0.12, y + size * 0.12, x, y + size);
    cairo_curve_to(cr, x - size * 0.12, y + size * 0.12, x - size * 0.12, y + size * 0.12, x - size, y);
    cairo_curve_to(cr, x - size * 0.12, y - size * 0.12, x - size * 0.12, y - size * 0.12, x, y - size);
    cairo_close_path(cr);
}

// One ball of radius r centred on (cx, cy), lit from the upper left.
void drawBall(cairo_t* cr, double cx, double cy, double r, const BallLook& look) {
    // Body.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.4 * r, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(body, 0, look.light.r, look.light.g, look.light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.55, look.mid.r, look.mid.g, look.mid.b);
    cairo_pattern_add_color_stop_rgb(body, 1, look.dark.r, look.dark.g, look.dark.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);

    // Dimples: a hexagonal grid, squeezed towards the rim as they turn away on the sphere.
    if (look.dimples > 0.01) {
        const double step = r * 0.27, dr = r * 0.075;
        for (int row = -5; row <= 5; ++row) {
            for (int col = -5; col <= 5; ++col) {
                const double x = (col + (row & 1) * 0.5) * step, y = row * step * 0.866;
                const double q = std::hypot(x, y) / r;
                if (q > 0.93) continue;
                cairo_save(cr);
                cairo_translate(cr, cx + x, cy + y);
                cairo_rotate(cr, std::atan2(y, x));
                cairo_scale(cr, std::max(0.35, std::sqrt(1 - q * q)), 1);
                cairo_arc(cr, 0, 0, dr, 0, 2 * kPi);
                cairo_restore(cr);
                setColour(cr, look.dark, look.dimples * (0.28 - 0.12 * q));
                cairo_fill(cr);
            }
        }
    }

    // Band round the core.
    if (look.ring > 0.01) {
        cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
        cairo_set_line_width(cr, r * 0.3);
        setColour(cr, look.ringColour, look.ring);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.67, 0, 2 * kPi);
        cairo_set_line_width(cr, r * 0.05);
        setColour(cr, mix(look.ringColour, hex(0xFFFFFF), 0.5), look.ring * 0.8);
        cairo_stroke(cr);
    }

    // Speed streaks sweeping round the ball.
    if (look.streaks > 0.01) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const struct {
            double radius, from, to, width;
        } streaks[] = {{0.42, 0.55, 1.55, 0.1}, {0.62, 0.35, 1.35, 0.1}, {0.62, 2.25, 2.75, 0.08},
                       {0.82, 0.15, 1.05, 0.09}, {0.82, 1.9, 2.35, 0.07}};
        for (const auto& s : streaks) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * s.radius, kPi * s.from, kPi * s.to);
            cairo_set_line_width(cr, r * s.width);
            setColour(cr, hex(0xFFFFFF), look.streaks * 0.8);
            cairo_stroke(cr);
        }
    }

    // Mega glow: a warm light from inside and a sparkle on the highlight.
    if (look.glow > 0.01) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.2 * r, cy - 0.25 * r, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.9 * look.glow);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.95, 0.55, 0.35 * look.glow);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.2, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }

    // The shine where the light falls.
    cairo_save(cr);
    cairo_translate(cr, cx - 0.38 * r, cy - 0.42 * r);
    cairo_rotate(cr, -kPi / 4);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, r * 0.26, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, hex(0xFFFFFF), 0.75);
    cairo_fill(cr);
    if (look.glow > 0.01) {
        sparkle(cr, cx - 0.38 * r, cy - 0.42 * r, r * 0.42);
        setColour(cr, hex(0xFFFFFF), look.glow);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Rim, so the ball reads on light ground too.
    cairo_arc(cr, cx, cy, r - 0.35, 0, 2 * kPi);
    cairo_set_line_width(cr, 0.7);
    setColour(cr, mix(look.dark, colour::ink, 0.45), 0.7);
    cairo_stroke(cr);
}

// The ball sinking: step 1..7 of the animation, in a 38-unit frame centred on (19, 19). The ball
// shrinks and darkens while light rings spread; step 7 is the last faint ring alone and fits the
// smaller frame (radius 16).
void drawSinking(cairo_t* cr, const BallLook& look, int step) {
    const double c = 19;
    struct Ring {
        double radius, alpha, width;
    };
    struct Step {
        double ballRadius, depth, ballAlpha;
        Ring rings[2];
    };
    static const Step steps[7] = {
        {14.0, 0.12, 1.00, {{15.4, 0.85, 1.5}, {0, 0, 0}}},
        {12.0, 0.28, 0.95, {{16.2, 0.70, 1.3}, {13.2, 0.55, 1.2}}},
        {10.0, 0.42, 0.90, {{16.5, 0.50, 1.0}, {14.2, 0.55, 1.2}}},
        {7.8, 0.58, 0.80, {{16.6, 0.28, 0.8}, {15.0, 0.50, 1.1}}},
        {5.6, 0.70, 0.65, {{11.8, 0.45, 1.0}, {16.0, 0.32, 1.0}}},
        {3.4, 0.82, 0.45, {{13.2, 0.38, 0.9}, {16.4, 0.16, 0.8}}},
        {0.0, 1.00, 0.00, {{14.2, 0.26, 0.9}, {0, 0, 0}}},
    };
    const Step& s = steps[step - 1];

    if (s.ballRadius > 0) {
        // The water darkened round the ball going under.
        cairo_arc(cr, c, c, s.ballRadius + 1.6, 0, 2 * kPi);
        setColour(cr, colour::waterDeep, 0.18 + 0.12 * s.depth);
        cairo_fill(cr);
        cairo_push_group(cr);
        drawBall(cr, c, c, s.ballRadius, underWater(look, s.depth));
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, s.ballAlpha);
    }

    for (const Ring& ring : s.rings) {
        if (ring.radius <= 0) continue;
        cairo_arc(cr, c, c, ring.radius, 0, 2 * kPi);
        cairo_set_line_width(cr, ring.width);
        setColour(cr, colour::waterWave, ring.alpha);
        cairo_stroke(cr);
    }
}

// What a frame shows, from its name in the sheet's data module.
void drawFrame(cairo_t* cr, const std::string& name, double width, double height) {
    size_t digitsAt = name.size();
    while (digitsAt > 0 && std::isdigit(static_cast<unsigned char>(name[digitsAt - 1]))) --digitsAt;
    const std::string kind = name.substr(0, digitsAt);
    const int n = digitsAt < name.size() ? std::stoi(name.substr(digitsAt)) : 0;
    const double t = n / 3.0;
    const double cx = width / 2, cy = height / 2, r = width / 2 - 1;  // a unit of room for the soft edge

    if (kind == "ball" && n == 0) return drawBall(cr, cx, cy, r, kPlain);
    if (kind == "ballBoostBall") return drawBall(cr, cx, cy, r, blend(kPlain, kMega, t));
    if (kind == "ballBoostBoth") return drawBall(cr, cx, cy, r, blend(kPlain, kBoth, t));
    if (kind == "ballBoostBothA") return drawBall(cr, cx, cy, r, blend(kMega, kBoth, t));
    if (kind == "ballBoostBothB") return drawBall(cr, cx, cy, r, blend(kSwing, kBoth, t));
    if (kind == "ballBoostPower") return drawBall(cr, cx, cy, r, blend(kPlain, kSwing, t));
    if (kind == "rippleBall" && n >= 1 && n <= 7) return drawSinking(cr, kPlain, n);
    if (kind == "rippleBallBall" && n >= 1 && n <= 3) return drawSinking(cr, kMega, n);
    if (kind == "rippleBallBoth" && n >= 1 && n <= 3) return drawSinking(cr, kBoth, n);
    if (kind == "rippleBallPower" && n >= 1 && n <= 3) return drawSinking(cr, kSwing, n);
    throw ArtError("the ball sheet has a frame '" + name + "' that the art tool cannot draw");
}

}  // namespace

namespace ui {

void ball(cairo_t* cr, double cx, double cy, double r, BallLookName look) {
    switch (look) {
        case BallLookName::plain: return drawBall(cr, cx, cy, r, kPlain);
        case BallLookName::mega: return drawBall(cr, cx, cy, r, kMega);
        case BallLookName::swing: return drawBall(cr, cx, cy, r, kSwing);
        case BallLookName::both: return drawBall(cr, cx, cy, r, kBoth);
    }
}

}  // namespace ui

void addBallSheet(Catalogue& c) { c.add("ballSheet", spriteSheet("ballSheet", ballSheet, drawFrame)); }

}  // namespace tov::art
