// The maker's splash logo ("quilloLogo": the Quillo Games quill and name, shown on white) and the game's
// own logo ("logo": TOVARIN, its O a golf ball, with a flag at the end).
#include <cmath>
#include <string>

#include "tools/art/images.h"
#include "tools/art/ui.h"

namespace tov::art {

namespace ui {

// A quill feather leaning to the right: a teal vane split by its white shaft, notches along its edges,
// and a gold nib at the foot.
void quillMark(cairo_t* cr, double cx, double cy, double height) {
    const double k = height / 100;
    const Rgb vane = hex(0x14A3B8), vaneLight = hex(0x63D4E2), nib = hex(0xF2B01E);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.5);
    cairo_scale(cr, k, k);
    auto feather = [&] {
        cairo_move_to(cr, 0, -50);
        cairo_curve_to(cr, 20, -34, 22, -2, 6, 28);
        cairo_line_to(cr, -6, 28);
        cairo_curve_to(cr, -22, -2, -16, -34, 0, -50);
        cairo_close_path(cr);
    };
    auto nibShape = [&] {
        cairo_move_to(cr, -5, 27);
        cairo_line_to(cr, 5, 27);
        cairo_line_to(cr, 3.5, 40);
        cairo_line_to(cr, 0, 50);
        cairo_line_to(cr, -3.5, 40);
        cairo_close_path(cr);
    };
    softShadow(cr, feather, 1.5, 2, 2, 0.25);
    Ink ink{vane, colour::ink, 3.2, 1};
    inked(cr, {feather}, ink);
    // The lit half of the vane, and notches cut into both edges.
    cairo_save(cr);
    feather();
    cairo_clip(cr);
    cairo_rectangle(cr, -30, -60, 30, 90);
    setColour(cr, vaneLight);
    cairo_fill(cr);
    for (double y : {-28.0, -12.0, 6.0}) {
        cairo_move_to(cr, 30, y - 6);
        cairo_line_to(cr, 8, y + 4);
        cairo_line_to(cr, 30, y);
        cairo_close_path(cr);
        cairo_move_to(cr, -30, y + 4);
        cairo_line_to(cr, -8, y + 12);
        cairo_line_to(cr, -30, y + 10);
        cairo_close_path(cr);
    }
    setColour(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_restore(cr);
    feather();
    cairo_set_line_width(cr, 3.2);
    setColour(cr, colour::ink);
    cairo_stroke(cr);
    // The shaft.
    cairo_move_to(cr, 0, -44);
    cairo_curve_to(cr, 1.5, -20, 1, 6, 0, 30);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0xFFFFFF));
    cairo_stroke(cr);
    inked(cr, {nibShape}, Ink{nib, colour::ink, 3, 1});
    cairo_move_to(cr, 0, 34);
    cairo_line_to(cr, 0, 46);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, colour::ink);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace ui

namespace {

using namespace ui;

// Letters set one by one with extra space between them, centred on cx.
void spacedText(cairo_t* cr, const std::string& s, double cx, double baseline, double capHeight, double spacing,
                Rgb face, double weight = 0) {
    useGameFont(cr, fontSizeForCaps(cr, capHeight));
    double total = 0;
    std::vector<double> adv;
    for (char ch : s) {
        const char t[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, t, &e);
        adv.push_back(e.x_advance);
        total += e.x_advance;
    }
    total += spacing * (s.size() - 1);
    double x = cx - total / 2;
    for (size_t i = 0; i < s.size(); ++i) {
        const char t[2] = {s[i], 0};
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, t);
        x += adv[i] + spacing;
    }
    setColour(cr, face);
    if (weight > 0) {  // heavier strokes: the outline in the face's own colour
        cairo_set_line_width(cr, weight);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
}

// 235 x 512, shown on white at half size: the quill above the name.
void drawQuilloLogo(cairo_t* cr, double w, double h) {
    const double k = w / 235;
    // A soft ink-blot disc behind the quill.
    const double disc = 176 * k;
    cairo_arc(cr, w / 2, disc, 104 * k, 0, 2 * kPi);
    setColour(cr, hex(0xE3F6F8));
    cairo_fill(cr);
    cairo_arc(cr, w / 2, disc, 104 * k, 0, 2 * kPi);
    cairo_set_line_width(cr, 4 * k);
    setColour(cr, hex(0x14A3B8), 0.55);
    cairo_stroke(cr);
    quillMark(cr, w / 2 + 6 * k, disc - 6 * k, 236 * k);
    // An ink flourish under the nib.
    cairo_move_to(cr, 30 * k, 304 * k);
    cairo_curve_to(cr, 86 * k, 286 * k, 124 * k, 318 * k, 206 * k, 294 * k);
    cairo_set_line_width(cr, 5 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, colour::ink);
    cairo_stroke(cr);
    spacedText(cr, "QUILLO", w / 2, 398 * k, 66 * k, 5 * k, hex(0x17324D), 3.5 * k);
    // The maker's whole name, as the credits give it.
    spacedText(cr, "ENTERTAINMENT", w / 2, 444 * k, 25 * k, 3.5 * k, hex(0x14A3B8), 2 * k);
}

// 649 x 128, shown at half size on the menus' sky: TOVARIN in gold capitals with a dark outline and a
// white outer rim, its O a golf ball, a flag planted after the N.
void drawGameLogo(cairo_t* cr, double w, double h) {
    const double k = h / 128;
    const double cap = 92 * k, baseline = h / 2 + cap / 2 - 2 * k, squeeze = 1.22, spacing = 12 * k;
    const std::string word = "TOVARIN";
    const double size = fontSizeForCaps(cr, cap);
    useGameFont(cr, size);
    std::vector<double> adv;
    double total = 0;
    for (char ch : word) {
        const char t[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, t, &e);
        adv.push_back(ch == 'O' ? cap + 22 * k : e.x_advance * squeeze);  // the ball and its rims
        total += adv.back();
    }
    total += spacing * (word.size() - 1);
    const double flagRoom = 60 * k;
    const double x0 = w / 2 - (total + flagRoom) / 2;
    // The letters' outline, every letter but the O.
    double ballX = 0, ballR = cap / 2 + 2 * k;
    auto letters = [&] {
        double x = x0;
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] == 'O') {
                ballX = x + adv[i] / 2;
            } else {
                const char t[2] = {word[i], 0};
                cairo_save(cr);
                cairo_translate(cr, x, baseline);
                cairo_scale(cr, squeeze, 1);
                useGameFont(cr, size);
                cairo_move_to(cr, 0, 0);
                cairo_text_path(cr, t);
                cairo_restore(cr);
            }
            x += adv[i] + spacing;
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, white rim, dark outline, then the gold face with a lighter upper half.
    cairo_save(cr);
    cairo_translate(cr, 0, 4 * k);
    letters();
    setColour(cr, colour::ink, 0.35);
    cairo_set_line_width(cr, 18 * k);
    cairo_stroke(cr);
    cairo_restore(cr);
    letters();
    cairo_set_line_width(cr, 16 * k);
    setColour(cr, hex(0xFFFFFF));
    cairo_stroke(cr);
    letters();
    cairo_set_line_width(cr, 7 * k);
    setColour(cr, colour::ink);
    cairo_stroke(cr);
    letters();
    cairo_set_source_rgb(cr, 1.0, 0.70, 0.06);
    cairo_fill(cr);
    cairo_save(cr);
    letters();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, baseline - cap * 0.52);
    setColour(cr, hex(0xFFD84A));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, baseline - cap * 0.96, w, cap * 0.08);
    setColour(cr, hex(0xFFF2A8));
    cairo_fill(cr);
    cairo_restore(cr);

    // The ball for the O, with the same rims.
    const double by = baseline - cap / 2;
    cairo_arc(cr, ballX, by + 4 * k, ballR + 8 * k, 0, 2 * kPi);
    setColour(cr, colour::ink, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, ballX, by, ballR + 8 * k, 0, 2 * kPi);
    setColour(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, ballX, by, ballR + 3.5 * k, 0, 2 * kPi);
    setColour(cr, colour::ink);
    cairo_fill(cr);
    ball(cr, ballX, by, ballR, BallLookName::plain);

    // The flag after the word.
    const double fx = x0 + total + 22 * k, footY = baseline + 2 * k, topY = baseline - cap - 6 * k;
    cairo_save(cr);
    cairo_translate(cr, fx, footY);
    cairo_scale(cr, 1, 0.32);
    cairo_arc(cr, 0, 0, 18 * k, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, colour::ink, 0.55);
    cairo_fill(cr);
    inkedLines(cr, {[&] { cairo_move_to(cr, fx, footY), cairo_line_to(cr, fx, topY); }}, 5 * k,
               Ink{hex(0xFFFFFF), colour::ink, 5 * k, 1});
    inked(cr,
          {[&] {
              cairo_move_to(cr, fx + 2.5 * k, topY - 1 * k);
              cairo_curve_to(cr, fx + 18 * k, topY + 6 * k, fx + 30 * k, topY + 2 * k, fx + 44 * k, topY + 10 * k);
              cairo_curve_to(cr, fx + 30 * k, topY + 22 * k, fx + 18 * k, topY + 20 * k, fx + 2.5 * k, topY + 30 * k);
              cairo_close_path(cr);
          }},
          Ink{tones::red, colour::ink, 5 * k, 1});
}

}  // namespace

void addLogos(Catalogue& c) {
    c.add("quilloLogo", drawQuilloLogo);
    c.add("logo", drawGameLogo);
}

}  // namespace tov::art
