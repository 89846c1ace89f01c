// The tee mat that marks the start and the cup of the hole.
#include <numbers>

#include "tools/art/images.h"

namespace tov::art {
namespace {

constexpr double kPi = std::numbers::pi;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// 10 x 30, standing upright: a turf mat with a white border; the white ball set down at its centre
// stands out against the darker turf.
void drawStart(cairo_t* cr) {
    roundedRect(cr, 0.4, 0.4, 9.2, 29.2, 2.2);
    setColour(cr, colour::ink, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 0.9, 0.9, 8.2, 28.2, 1.8);
    setColour(cr, colour::teeBorder);
    cairo_fill(cr);
    roundedRect(cr, 2.2, 2.2, 5.6, 25.6, 1.0);
    setColour(cr, colour::teeMat);
    cairo_fill(cr);
    // Fine turf lines across the mat.
    cairo_save(cr);
    roundedRect(cr, 2.2, 2.2, 5.6, 25.6, 1.0);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.35);
    setColour(cr, mix(colour::teeMat, colour::felt, 0.35), 0.8);
    for (double y = 3.2; y < 28; y += 1.6) {
        cairo_move_to(cr, 2, y);
        cairo_line_to(cr, 8, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The spot where the ball sits.
    cairo_arc(cr, 5, 15, 1.3, 0, 2 * kPi);
    setColour(cr, colour::teeBorder);
    cairo_fill(cr);
}

// 26 x 26 (shown at half size): a light rim round a dark cup, its far wall lit from the upper left.
void drawHole(cairo_t* cr) {
    const double c = 13;
    cairo_arc(cr, c, c, 12.6, 0, 2 * kPi);
    setColour(cr, colour::ink, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 12.0, 0, 2 * kPi);
    setColour(cr, colour::cupRim);
    cairo_fill(cr);
    cairo_pattern_t* inside = cairo_pattern_create_radial(c + 2.2, c + 2.6, 0, c, c, 9.2);
    const Rgb deep = colour::cupInside, wall = mix(colour::cupInside, hex(0x4A5866), 0.9);
    cairo_pattern_add_color_stop_rgb(inside, 0, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(inside, 0.6, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(inside, 1, wall.r, wall.g, wall.b);
    cairo_arc(cr, c, c, 9.2, 0, 2 * kPi);
    cairo_set_source(cr, inside);
    cairo_fill(cr);
    cairo_pattern_destroy(inside);
    // The lip casts a crescent of shadow into the cup on the lit side.
    cairo_save(cr);
    cairo_arc(cr, c, c, 9.2, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_arc(cr, c, c, 9.2, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c + 1.2, c + 1.4, 9.2, 2 * kPi, 0);
    setColour(cr, hex(0x000000), 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void addMarkers(Catalogue& c) {
    c.addDesigned("start", 10, 30, [](cairo_t* cr, double, double) { drawStart(cr); });
    c.addDesigned("hole", 26, 26, [](cairo_t* cr, double, double) { drawHole(cr); });
}

}  // namespace tov::art
