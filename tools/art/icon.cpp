/*
 * Paints one square picture with vector shapes at each size in kIconSizes and writes each result
 * as a PNG. The shapes sit on a 64-unit grid scaled by k, so every size is drawn afresh instead of
 * being resampled. Later shapes cover earlier ones, so the order of drawing matters.
 */
#include "tools/art/icon.h"

#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/ui.h"

namespace tov::art {

namespace {

using namespace ui;
constexpr double kPi = 3.14159265358979;

void drawIcon(cairo_t* cr, double s) {
    const double k = s / 64;
    // The frame, then the felt inside it.
    roundedRect(cr, 2 * k, 2 * k, 60 * k, 60 * k, 12 * k);
    setColour(cr, colour::wallOutline);
    cairo_fill(cr);
    roundedRect(cr, 3.5 * k, 3.5 * k, 57 * k, 57 * k, 10.5 * k);
    setColour(cr, colour::wallBody);
    cairo_fill(cr);
    roundedRect(cr, 8 * k, 8 * k, 48 * k, 48 * k, 7 * k);
    setColour(cr, colour::felt);
    cairo_fill(cr);
    // Mowing stripes, where the icon is big enough to show them.
    if (s >= 32) {
        // The stripes run past the felt, so they are clipped to its rounded square; the restore
        // lifts that clip again for the shapes that follow.
        cairo_save(cr);
        roundedRect(cr, 8 * k, 8 * k, 48 * k, 48 * k, 7 * k);
        cairo_clip(cr);
        setColour(cr, colour::feltStripe);
        // A stripe starting at x covers the points whose x + y lies between x + 64 and x + 72. The
        // felt begins at a sum of 16, so -40, with sums 24 to 32, is the first stripe needed.
        for (double x = -40; x < 64; x += 16) {
            cairo_move_to(cr, (x + 0) * k, 64 * k);
            cairo_line_to(cr, (x + 8) * k, 64 * k);
            cairo_line_to(cr, (x + 72) * k, 0);
            cairo_line_to(cr, (x + 64) * k, 0);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The cup with its flag, top right.
    const double cx = 42 * k, cy = 40 * k;
    cairo_arc(cr, cx, cy, 5.5 * k, 0, 2 * kPi);
    setColour(cr, colour::ink);
    cairo_fill(cr);
    // The pole never gets thinner than one pixel: at size 16, k is 0.25 and 2.2 units would be
    // only 0.55.
    const double line = std::max(1.0, 2.2 * k);
    cairo_set_line_width(cr, line);
    setColour(cr, kWhite);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, 13 * k);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + line / 2, 13 * k);
    cairo_line_to(cr, cx + 13 * k, 17.5 * k);
    cairo_line_to(cr, cx + line / 2, 22 * k);
    cairo_close_path(cr);
    setColour(cr, tones::red);
    cairo_fill(cr);
    // The ball, bottom left, larger than life so that it reads at 16 pixels.
    ball(cr, 22 * k, 42 * k, 9 * k, BallLookName::plain);
}

}  // namespace

int writeIcons(const std::filesystem::path& dir) {
    Output out(dir);
    int n = 0;
    for (int size : kIconSizes) {
        Canvas canvas(size, size);
        drawIcon(canvas.cr(), size);
        out.write("tovarin-" + std::to_string(size) + ".png", canvas.png("icon"));
        ++n;
    }
    return n;
}

}  // namespace tov::art
