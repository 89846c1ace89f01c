// The backdrops shown behind the courses, one per cup. A backdrop is 256 x 360 and is laid three
// times side by side, so everything on it wraps round from the right edge to the left.
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/art/images.h"

namespace tov::art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kWidth = 256, kHeight = 360;

const std::vector<CupPalette>& cupPalettes() {
    static const std::vector<CupPalette> cups = {
        {1, "Beginner", hex(0x4E8C7E), hex(0x3E7569), hex(0x5C9A8B), hex(0x36695E), hex(0xE9E2A8), hex(0xE7B3C0)},
    };
    return cups;
}

// Something drawn at x and, if it reaches over an edge, again one tile width to the side.
template <typename Draw>
void wrapped(double x, double reach, Draw draw) {
    draw(x);
    if (x - reach < 0) draw(x + kWidth);
    if (x + reach > kWidth) draw(x - kWidth);
}

void leaf(cairo_t* cr, double x, double y, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -size, 0);
    cairo_curve_to(cr, -size * 0.4, -size * 0.6, size * 0.4, -size * 0.6, size, 0);
    cairo_curve_to(cr, size * 0.4, size * 0.6, -size * 0.4, size * 0.6, -size, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void blossom(cairo_t* cr, double x, double y, double size) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + std::cos(a) * size * 0.55, y + std::sin(a) * size * 0.55, size * 0.45, 0, 2 * kPi);
    }
}

// A calm garden lawn: a soft vertical gradient, a faint diamond mowing pattern, clusters of leaves and a
// few small blossoms. It is deliberately darker and greyer than the felt, so the course stands out.
void drawGarden(cairo_t* cr, const CupPalette& p) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, p.top.r, p.top.g, p.top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, p.bottom.r, p.bottom.g, p.bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // A diamond mowing pattern, cells 32 across the diagonals, so it repeats eight times a tile.
    constexpr double cell = 32;
    for (int u = -1; u * cell < kWidth + kHeight + cell; ++u) {
        for (int v = -static_cast<int>(kHeight / cell) - 1; v * cell < kWidth + cell; ++v) {
            if ((u + v) % 2 != 0) continue;
            auto corner = [&](double a, double b) { cairo_line_to(cr, (a + b) * cell / 2, (a - b) * cell / 2); };
            cairo_new_sub_path(cr);
            corner(u, v), corner(u + 1, v), corner(u + 1, v + 1), corner(u, v + 1);
            cairo_close_path(cr);
        }
    }
    setColour(cr, p.lattice, 0.35);
    cairo_fill(cr);

    // Leaf clusters and blossoms at fixed pseudo-random spots.
    Random rng(0x7A11E5 + static_cast<std::uint64_t>(p.cup));
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(6, kHeight - 6);
        const double size = rng.range(3.5, 6), turn = rng.range(0, 2 * kPi);
        const int leaves = 3 + static_cast<int>(rng.range(0, 3));
        wrapped(x, 3 * size, [&](double at) {
            for (int k = 0; k < leaves; ++k) {
                const double a = turn + k * 2 * kPi / leaves;
                leaf(cr, at + std::cos(a) * size, y + std::sin(a) * size, size, a);
            }
        });
        setColour(cr, p.leaf, 0.65);
        cairo_fill(cr);
        if (i % 3 == 0) {
            wrapped(x, size, [&](double at) { blossom(cr, at, y, size * 0.55); });
            setColour(cr, i % 2 ? p.blossomA : p.blossomB, 0.55);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(4, kHeight - 4), size = rng.range(1.6, 2.6);
        wrapped(x, size, [&](double at) { blossom(cr, at, y, size); });
        setColour(cr, i % 2 ? p.blossomA : p.blossomB, 0.35);
        cairo_fill(cr);
    }
}

}  // namespace

void drawBackgrounds(Output& out) {
    for (const CupPalette& cup : cupPalettes())
        out.image("background" + std::to_string(cup.cup), kWidth, kHeight,
                  [&](cairo_t* cr) { drawGarden(cr, cup); });
}

}  // namespace tov::art
