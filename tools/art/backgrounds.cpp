// The backdrops shown behind the courses, one per cup, and the menu's own tile and grass bank. A
// backdrop is 256 x 360 and is laid three times side by side, so everything on it wraps round from the
// right edge to the left. Each is darker and calmer than the felt, so the course stands out on it.
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/images.h"

namespace tov::art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kWidth = 256, kHeight = 360;

const std::vector<CupPalette>& cupPalettes() {
    static const std::vector<CupPalette> cups = {
        {1, hex(0x4E8C7E), hex(0x3E7569), hex(0x5C9A8B), hex(0x36695E), hex(0xE9E2A8), hex(0xE7B3C0)},
        {2, hex(0x3E4A63), hex(0x2D374B), hex(0xFF7A1A), hex(0xFFFFFF), hex(0xFFE066), hex(0xFF7A1A)},
        {3, hex(0x7C4279), hex(0x5C2E5F), hex(0xF2559E), hex(0x8BE8FF), hex(0xFFE066), hex(0xF2559E)},
        {4, hex(0x5E4D8C), hex(0x483B72), hex(0x7B69AC), hex(0xFFCF5C), hex(0xF27CA0), hex(0xFFCF5C)},
        {5, hex(0x22536B), hex(0x183E52), hex(0x3C7F9C), hex(0x1FA9DA), hex(0xFFE066), hex(0x7FD6F2)},
        {6, hex(0x2C98AC), hex(0x1E7A90), hex(0x8FE3EC), hex(0xF7C234), hex(0xFF8A6B), hex(0xFFF1D0)},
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

void gradient(cairo_t* cr, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void star(cairo_t* cr, double x, double y, double outer, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / 5, r = i % 2 ? inner : outer;
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

// Speed: dark asphalt with rows of chevrons racing to the right, lane dashes and a chequered band.
void drawSpeedway(cairo_t* cr, const CupPalette& p) {
    gradient(cr, p.top, p.bottom);
    // Fine grit.
    Random rng(0x5BEED);
    for (int i = 0; i < 900; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, rng.range(0, kWidth), rng.range(0, kHeight), rng.range(0.3, 0.7), 0, 2 * kPi);
    }
    setColour(cr, hex(0x000000), 0.18);
    cairo_fill(cr);
    // Chevrons, eight to a row, rows staggered.
    for (int row = 0; row * 44 < kHeight + 44; ++row) {
        const double y = 22 + row * 44, shift = (row % 2) * 16;
        for (int col = -1; col <= 8; ++col) {
            const double x = col * 32 + shift;
            cairo_move_to(cr, x, y - 9);
            cairo_line_to(cr, x + 6, y - 9);
            cairo_line_to(cr, x + 15, y);
            cairo_line_to(cr, x + 6, y + 9);
            cairo_line_to(cr, x, y + 9);
            cairo_line_to(cr, x + 9, y);
            cairo_close_path(cr);
        }
    }
    setColour(cr, p.lattice, 0.2);
    cairo_fill(cr);
    // Lane dashes between the rows.
    for (int row = 0; row * 44 < kHeight; ++row)
        for (int col = 0; col < 8; ++col) cairo_rectangle(cr, col * 32 + 4, 43 + row * 44, 16, 2);
    setColour(cr, p.leaf, 0.1);
    cairo_fill(cr);
    // A chequered band near the top, where it shows above the course.
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 2; ++j)
            if ((i + j) % 2 == 0) cairo_rectangle(cr, i * 8, 24 + j * 8, 8, 8);
    setColour(cr, hex(0xFFFFFF), 0.22);
    cairo_fill(cr);
}

// Bouncy: soft plum with polka dots and bubble rings.
void drawBubbles(cairo_t* cr, const CupPalette& p) {
    gradient(cr, p.top, p.bottom);
    for (int row = 0; row * 32 < kHeight + 32; ++row)
        for (int col = 0; col <= 8; ++col) {
            const double x = col * 32 + (row % 2) * 16, y = row * 32 + 8;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 3.2, 0, 2 * kPi);
        }
    setColour(cr, p.lattice, 0.22);
    cairo_fill(cr);
    Random rng(0xB0B0 + static_cast<std::uint64_t>(p.cup));
    for (int i = 0; i < 34; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(8, kHeight - 8), r = rng.range(4, 13);
        const Rgb c = i % 3 == 0 ? p.leaf : i % 3 == 1 ? p.blossomA : p.blossomB;
        wrapped(x, r + 2, [&](double at) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, at, y, r, 0, 2 * kPi);
        });
        cairo_set_line_width(cr, 2.2);
        setColour(cr, c, 0.32);
        cairo_stroke(cr);
        wrapped(x, r, [&](double at) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, at - r * 0.35, y - r * 0.35, r * 0.22, 0, 2 * kPi);
        });
        setColour(cr, hex(0xFFFFFF), 0.28);
        cairo_fill(cr);
    }
}

// Community: a patchwork quilt, each square its own shade, stitched along the seams, with hearts.
void drawPatchwork(cairo_t* cr, const CupPalette& p) {
    gradient(cr, p.top, p.bottom);
    constexpr double cell = 32;
    for (int row = 0; row * cell < kHeight; ++row)
        for (int col = 0; col < 8; ++col) {
            Random rng(0xC0FFEE + static_cast<std::uint64_t>(row * 8 + col));
            const double t = rng.range(-1, 1);
            cairo_rectangle(cr, col * cell, row * cell, cell, cell);
            setColour(cr, t > 0 ? p.lattice : p.bottom, std::abs(t) * 0.35);
            cairo_fill(cr);
            if (rng.next() < 0.35) {  // a diagonal half in a patch
                cairo_move_to(cr, col * cell, row * cell);
                cairo_line_to(cr, col * cell + cell, row * cell);
                cairo_line_to(cr, col * cell, row * cell + cell);
                cairo_close_path(cr);
                setColour(cr, p.lattice, 0.18);
                cairo_fill(cr);
            }
        }
    // Stitches along the seams.
    const double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1);
    for (int col = 0; col < 8; ++col) cairo_move_to(cr, col * cell + 2.5, 0), cairo_line_to(cr, col * cell + 2.5, kHeight);
    for (int row = 0; row * cell < kHeight; ++row) cairo_move_to(cr, 0, row * cell + 2.5), cairo_line_to(cr, kWidth, row * cell + 2.5);
    setColour(cr, hex(0xFFFFFF), 0.2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    Random rng(0x4EA27);
    for (int i = 0; i < 16; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(10, kHeight - 10), s = rng.range(4, 7);
        wrapped(x, s * 1.2, [&](double at) {
            cairo_move_to(cr, at, y + s);
            cairo_curve_to(cr, at - s * 1.6, y - s * 0.1, at - s * 0.7, y - s * 1.3, at, y - s * 0.45);
            cairo_curve_to(cr, at + s * 0.7, y - s * 1.3, at + s * 1.6, y - s * 0.1, at, y + s);
            cairo_close_path(cr);
        });
        setColour(cr, i % 2 ? p.blossomA : p.leaf, 0.45);
        cairo_fill(cr);
    }
}

// Hexagon: a honeycomb of flat-topped cells, four columns pairs to a tile, some cells lit.
void drawHoneycomb(cairo_t* cr, const CupPalette& p) {
    gradient(cr, p.top, p.bottom);
    const double s = kWidth / 12, hh = s * std::sqrt(3.0) / 2;  // side, half height
    auto hexagon = [&](double x, double y, double r) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, x + r * std::cos(i * kPi / 3), y + r * std::sin(i * kPi / 3));
        cairo_close_path(cr);
    };
    for (int col = 0; col < 8; ++col)
        for (int row = -1; row * 2 * hh < kHeight + 2 * hh; ++row) {
            const double x = col * 1.5 * s, y = row * 2 * hh + (col % 2) * hh;
            Random rng(0x4E8 + static_cast<std::uint64_t>((row + 1) * 8 + col));
            const double lit = rng.next();
            for (double at : {x, x + kWidth, x - kWidth}) {
                hexagon(at, y, s - 1.6);
                if (lit < 0.18) {
                    setColour(cr, lit < 0.06 ? p.blossomB : p.leaf, lit < 0.06 ? 0.22 : 0.3);
                    cairo_fill_preserve(cr);
                }
                cairo_set_line_width(cr, 1.6);
                setColour(cr, p.lattice, 0.55);
                cairo_stroke(cr);
            }
        }
}

// Beach: a turquoise sea with rows of wave crests, starfish and shells.
void drawSeaside(cairo_t* cr, const CupPalette& p) {
    gradient(cr, p.top, p.bottom);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int row = 0; row * 24 < kHeight + 24; ++row) {
        const double y = row * 24 + 10, shift = (row % 2) * 16;
        for (int col = -1; col <= 8; ++col) {
            const double x = col * 32 + shift;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 8, y - 6, x + 16, y - 6, x + 24, y);
        }
        cairo_set_line_width(cr, 2);
        setColour(cr, p.lattice, row % 3 == 0 ? 0.32 : 0.18);
        cairo_stroke(cr);
    }
    Random rng(0xBEAC4);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(12, kHeight - 12), r = rng.range(5, 8), turn = rng.range(0, kPi);
        wrapped(x, r, [&](double at) { star(cr, at, y, r, r * 0.45, turn); });
        setColour(cr, p.blossomA, 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(12, kHeight - 12), r = rng.range(3.5, 5.5);
        wrapped(x, r, [&](double at) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, at, y, r, kPi, 2 * kPi);
            cairo_line_to(cr, at, y + r * 0.6);
            cairo_close_path(cr);
        });
        setColour(cr, p.blossomB, 0.7);
        cairo_fill(cr);
    }
    for (int i = 0; i < 60; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(0, kHeight);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, rng.range(0.6, 1.3), 0, 2 * kPi);
    }
    setColour(cr, hex(0xFFFFFF), 0.25);
    cairo_fill(cr);
}

// The menu tile: a bright sky, light enough for the menus' black writing, with a faint diamond
// pattern and a scatter of golf balls.
void drawMenuTile(cairo_t* cr) {
    gradient(cr, hex(0x86CFF5), hex(0xBDE8FB));
    constexpr double cell = 32;
    for (int u = -1; u * cell < kWidth + kHeight + cell; ++u)
        for (int v = -static_cast<int>(kHeight / cell) - 1; v * cell < kWidth + cell; ++v) {
            if ((u + v) % 2 != 0) continue;
            auto corner = [&](double a, double b) { cairo_line_to(cr, (a + b) * cell / 2, (a - b) * cell / 2); };
            cairo_new_sub_path(cr);
            corner(u, v), corner(u + 1, v), corner(u + 1, v + 1), corner(u, v + 1);
            cairo_close_path(cr);
        }
    setColour(cr, hex(0xFFFFFF), 0.12);
    cairo_fill(cr);
    Random rng(0x6A11);
    for (int i = 0; i < 22; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(8, kHeight - 8), r = rng.range(2.5, 5);
        wrapped(x, r, [&](double at) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, at, y, r, 0, 2 * kPi);
        });
        setColour(cr, hex(0xFFFFFF), 0.35);
        cairo_fill(cr);
    }
}

// The grass bank along the bottom of the menus, 480 x 32 as shown: its crest follows the ground that
// the menu's balls bounce on, 26 units above the bottom edge in the middle and below it at the ends.
void drawBackdrop(cairo_t* cr, double w, double h) {
    const double k = w / 480;  // drawn in shown units
    cairo_scale(cr, k, k);
    const double H = h / k;
    // The ground's vertices as shown: x from the middle, y from the backdrop's top (its bottom edge is
    // 2 units below the screen's, the ground's lowest points 24 below it).
    const double ground[][2] = {{-317, 38}, {-198, 6}, {-110, -7}, {3, -12}, {111, -7}, {199, 6}, {318, 38}};
    auto crest = [&](double lift) {
        cairo_move_to(cr, 240 + ground[0][0], 16 + ground[0][1] - lift);
        for (int i = 1; i < 7; ++i) {
            const double x0 = 240 + ground[i - 1][0], y0 = 16 + ground[i - 1][1] - lift;
            const double x1 = 240 + ground[i][0], y1 = 16 + ground[i][1] - lift;
            // Corners are softened a little; the line stays within a unit of the ground.
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3, x0 + (x1 - x0) * 0.7,
                           y0 + (y1 - y0) * 0.7, x1, y1);
        }
    };
    auto bank = [&] {
        crest(0);
        cairo_line_to(cr, 560, H + 10);
        cairo_line_to(cr, -80, H + 10);
        cairo_close_path(cr);
    };
    bank();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.40, 0.78, 0.30);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.56, 0.22);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    bank();
    cairo_clip(cr);
    // Mowing stripes and a lit crest.
    for (double s = -40; s < 520; s += 24) {
        cairo_move_to(cr, s, 0);
        cairo_line_to(cr, s + 12, 0);
        cairo_line_to(cr, s + 12 + H, H);
        cairo_line_to(cr, s + H, H);
        cairo_close_path(cr);
    }
    setColour(cr, hex(0xFFFFFF), 0.07);
    cairo_fill(cr);
    crest(0);
    cairo_set_line_width(cr, 3);
    setColour(cr, hex(0xA8E88A));
    cairo_stroke(cr);
    cairo_restore(cr);
    crest(0);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, colour::ink, 0.5);
    cairo_stroke(cr);
    // Tufts of grass and a few flowers along the crest.
    Random rng(0x7AF7);
    auto crestY = [&](double x) {
        for (int i = 1; i < 7; ++i) {
            const double x0 = 240 + ground[i - 1][0], x1 = 240 + ground[i][0];
            if (x <= x1) return 16 + ground[i - 1][1] + (ground[i][1] - ground[i - 1][1]) * (x - x0) / (x1 - x0);
        }
        return 54.0;
    };
    for (int i = 0; i < 30; ++i) {
        const double x = rng.range(12, 468), y = crestY(x) + 0.5;
        if (y > H - 1) continue;
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * 1.6 - 0.8, y + 0.5);
            cairo_line_to(cr, x + b * 2.6, y - 3.5 - (b == 0) * 1.5);
            cairo_line_to(cr, x + b * 1.6 + 0.8, y + 0.5);
            cairo_close_path(cr);
        }
        setColour(cr, hex(0x2E8A2E));
        cairo_fill(cr);
        if (i % 5 == 0) {
            for (int petal = 0; petal < 5; ++petal) {
                const double a = petal * 2 * kPi / 5;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + 4 + std::cos(a) * 1.3, y + 3 + std::sin(a) * 1.3, 1.1, 0, 2 * kPi);
            }
            setColour(cr, i % 2 ? hex(0xFFFFFF) : hex(0xFFE066));
            cairo_fill(cr);
        }
    }
}

}  // namespace

void addBackgrounds(Catalogue& c) {
    for (const CupPalette& cup : cupPalettes()) {
        Drawing d;
        d.draw = [cup](cairo_t* cr, double, double) {
            switch (cup.cup) {
                case 1: return drawGarden(cr, cup);
                case 2: return drawSpeedway(cr, cup);
                case 3: return drawBubbles(cr, cup);
                case 4: return drawPatchwork(cr, cup);
                case 5: return drawHoneycomb(cr, cup);
                default: return drawSeaside(cr, cup);
            }
        };
        d.fits = [](double w, double h) {
            if (w != kWidth || h != kHeight) throw ArtError("a backdrop tile is 256 x 360: its patterns wrap at 256");
        };
        c.add("background" + std::to_string(cup.cup), d);
        if (cup.cup == 1) {
            d.draw = [](cairo_t* cr, double, double) { drawMenuTile(cr); };
            c.add("backgroundMenu", d);
        }
    }
    c.add("backdrop", drawBackdrop);
}

}  // namespace tov::art
