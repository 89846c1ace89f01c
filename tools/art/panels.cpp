// The panels over the play screen: the pause menu's buttons, the illustrations of the tutorial panels
// of holes 4 to 8, and the end-of-hole pieces (the star banner, the score plate, "new best" and the
// next button).
#include <cmath>
#include <string>

#include "tools/art/images.h"
#include "tools/art/ui.h"

namespace tov::art {
namespace {

using namespace ui;

void addPair(Catalogue& c, const std::string& name, Rgb face, Icon which) {
    c.add(name, iconButton(face, which, Look::normal));
    c.add(name + "Pressed", iconButton(face, which, Look::pressed));
}

// --- tutorial illustrations (314 x 62, shown at half size on a mid-grey panel) ----------------------

// A strip of felt for the illustrations to happen on.
void feltStrip(cairo_t* cr, double w, double h) {
    roundedRect(cr, 3, 5, w - 6, h - 10, 10);
    setColour(cr, colour::ink);
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 5.5, 7.5, w - 11, h - 15, 8);
    cairo_clip(cr);
    setColour(cr, colour::felt);
    cairo_paint(cr);
    for (double s = -h; s < w + h; s += 28) {
        cairo_move_to(cr, s, 0);
        cairo_line_to(cr, s + 14, 0);
        cairo_line_to(cr, s + 14 + h, h);
        cairo_line_to(cr, s + h, h);
        cairo_close_path(cr);
    }
    setColour(cr, colour::feltStripe, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void sandPatch(cairo_t* cr, double cx, double cy, double rx, double ry) {
    blob(cr, cx, cy, rx + 1.2, ry + 1.2);
    setColour(cr, colour::sandEdge);
    cairo_fill(cr);
    blob(cr, cx, cy, rx, ry);
    setColour(cr, colour::sand);
    cairo_fill(cr);
    Random rng(0x5A4D);
    for (int i = 0; i < 40; ++i) {
        const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.next()) * 0.85;
        cairo_arc(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, 0.7, 0, 2 * kPi);
        setColour(cr, i % 2 ? colour::sandGrainDark : colour::sandGrainLight);
        cairo_fill(cr);
    }
}

void waterPatch(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x - 1.2, y - 1.2, w + 2.4, h + 2.4, 5);
    setColour(cr, colour::waterDeep);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h, 4);
    setColour(cr, colour::water);
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 4);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int row = 0; row * 8 < h + 8; ++row)
        for (double wx = x - 6 + (row % 2) * 7; wx < x + w + 8; wx += 14) {
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, wx, y + 6 + row * 8, 3.6, -kPi * 0.2, -kPi * 0.8);
        }
    setColour(cr, colour::waterWave, 0.75);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Speed lines trailing a ball to its left.
void trail(cairo_t* cr, double x0, double x1, double y, int lines, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < lines; ++i) {
        const double dy = (i - (lines - 1) / 2.0) * 5;
        cairo_move_to(cr, x0 + std::abs(dy) * 1.5, y + dy);
        cairo_line_to(cr, x1, y + dy);
    }
    setColour(cr, kWhite, alpha);
    cairo_stroke(cr);
}

void dottedPath(cairo_t* cr, const std::function<void()>& path, double alpha) {
    const double dash[] = {0.1, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    path();
    setColour(cr, kWhite, alpha);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Mega power: the gold ball rolls through sand and over water.
void drawMasterball(cairo_t* cr, double w, double h) {
    feltStrip(cr, w, h);
    sandPatch(cr, 105, h / 2, 38, 15);
    waterPatch(cr, 160, 11, 70, h - 22);
    dottedPath(cr, [&] { cairo_move_to(cr, 30, h / 2), cairo_line_to(cr, 262, h / 2); }, 0.9);
    trail(cr, 238, 262, h / 2, 3, 0.7);
    ball(cr, 280, h / 2, 15, BallLookName::mega);
}

// Swing power: the red ball, twice as fast, rolls straight up a hill.
void drawPowerball(cairo_t* cr, double w, double h) {
    feltStrip(cr, w, h);
    // A hill falling to the left, with its downhill arrows.
    const double hx = 110, hw = 100;
    cairo_pattern_t* g = cairo_pattern_create_linear(hx + hw, 0, hx, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, colour::hillTop.r, colour::hillTop.g, colour::hillTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, colour::hillFoot.r, colour::hillFoot.g, colour::hillFoot.b);
    cairo_rectangle(cr, hx, 7.5, hw, h - 15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double ax : {hx + 24, hx + 74}) {
        cairo_move_to(cr, ax + 10, h / 2 - 3);
        cairo_line_to(cr, ax - 2, h / 2 - 3);
        cairo_line_to(cr, ax - 2, h / 2 - 9);
        cairo_line_to(cr, ax - 12, h / 2);
        cairo_line_to(cr, ax - 2, h / 2 + 9);
        cairo_line_to(cr, ax - 2, h / 2 + 3);
        cairo_line_to(cr, ax + 10, h / 2 + 3);
        cairo_close_path(cr);
        setColour(cr, kWhite, 0.6);
        cairo_fill(cr);
    }
    trail(cr, 40, 250, h / 2, 3, 0.85);
    ball(cr, 272, h / 2, 15, BallLookName::swing);
    Lettering st;
    st.face = hex(0xFFE066);
    text(cr, "x2", 40, h / 2 + 9, 18, 40, st);
}

// Sniper power: a row of ghost balls shows the shot off the wall and into the cup.
void drawGhostball(cairo_t* cr, double w, double h) {
    feltStrip(cr, w, h);
    // A wall along the top, and the hole.
    roundedRect(cr, 120, 8, 120, 6, 2);
    setColour(cr, colour::wallOutline);
    cairo_fill(cr);
    roundedRect(cr, 121, 8.8, 118, 3.6, 1.5);
    setColour(cr, colour::wallBody);
    cairo_fill(cr);
    cairo_arc(cr, 280, h / 2 + 8, 7.5, 0, 2 * kPi);
    setColour(cr, colour::cupRim);
    cairo_fill(cr);
    cairo_arc(cr, 280, h / 2 + 8, 5.6, 0, 2 * kPi);
    setColour(cr, colour::cupInside);
    cairo_fill(cr);
    // The path: out from the ball, off the wall, down to the hole.
    auto at = [&](double t, double& x, double& y) {
        const double bx = 180, by = 20;
        if (t < 0.5) x = 45 + (bx - 45) * t * 2, y = h / 2 + 8 + (by - h / 2 - 8) * t * 2;
        else x = bx + (280 - bx) * (t - 0.5) * 2, y = by + (h / 2 + 8 - by) * (t - 0.5) * 2;
    };
    dottedPath(
        cr,
        [&] {
            double x, y;
            at(0, x, y);
            cairo_move_to(cr, x, y);
            at(0.5, x, y);
            cairo_line_to(cr, x, y);
            at(1, x, y);
            cairo_line_to(cr, x, y);
        },
        0.6);
    for (int i = 1; i <= 6; ++i) {
        double x, y;
        at(i / 7.0, x, y);
        cairo_push_group(cr);
        ball(cr, x, y, 7.5, BallLookName::plain);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.5 + 0.05 * i);
    }
    ball(cr, 45, h / 2 + 8, 9, BallLookName::plain);
}

// Undo: the ball goes back to where the stroke was played from.
void drawUndo(cairo_t* cr, double w, double h) {
    feltStrip(cr, w, h);
    waterPatch(cr, 200, 11, 60, h - 22);
    // The stroke's start, with a faint ball on it.
    cairo_push_group(cr);
    ball(cr, 60, h / 2 + 4, 10, BallLookName::plain);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
    ball(cr, 230, h / 2 + 4, 10, BallLookName::plain);
    // A broad arrow arching from the ball back to the start.
    auto arc = [&] {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 145, h / 2 + 10);
        cairo_scale(cr, 1, 0.34);
        cairo_arc_negative(cr, 0, 0, 84, -0.35, -kPi + 0.55);
        cairo_restore(cr);
    };
    inkedLines(cr, {arc}, 5, Ink{kWhite, colour::ink, 3, 1});
    const double hx = 145 + 84 * std::cos(-kPi + 0.55), hy = h / 2 + 10 + 0.34 * 84 * std::sin(-kPi + 0.55);
    inked(cr,
          {[&] {
              cairo_move_to(cr, hx - 9, hy - 7);
              cairo_line_to(cr, hx + 9, hy - 5);
              cairo_line_to(cr, hx - 4, hy + 11);
              cairo_close_path(cr);
          }},
          Ink{kWhite, colour::ink, 3, 1});
}

// All three boosts of hole 8, as their buttons, each named.
void drawMegaball(cairo_t* cr, double w, double h) {
    const struct {
        Rgb face;
        Icon icon;
        const char* name;
    } boosts[] = {{hex(0xFFA41B), Icon::megaBall, "MEGA"}, {tones::teal, Icon::crosshair, "SNIPER"},
                  {tones::red, Icon::bolt, "SWING"}};
    for (int i = 0; i < 3; ++i) {
        const double x = w / 6 + i * w / 3 - 22;
        cairo_save(cr);
        cairo_translate(cr, x - 26, 5);
        roundButton(cr, 52, 52, tone(boosts[i].face), Look::normal, [&](cairo_t* cr, const Face& f) {
            icon(cr, boosts[i].icon, f.cx, f.cy, f.w * 0.62, iconInk(Look::normal, f.w / 53));
        });
        cairo_restore(cr);
        text(cr, boosts[i].name, x + 29 + textWidth(cr, boosts[i].name, 16) / 2, h / 2 + 8, 16, 56, Lettering{});
    }
}

// What mega and swing power make together: the gold ball plus the red ball is the ball with both.
void drawMegaformula(cairo_t* cr, double w, double h) {
    const double y = h / 2, r = 20;
    Lettering st;
    st.outlineWidth = 3;
    cairo_translate(cr, w / 2 - 157 + 20, 0);
    ball(cr, 40, y, r, BallLookName::mega);
    text(cr, "+", 88, y + 11, 22, 30, st);
    ball(cr, 136, y, r, BallLookName::swing);
    text(cr, "=", 184, y + 11, 22, 30, st);
    // The combined ball, with a burst behind it.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 234 + std::cos(a) * (r + 4), y + std::sin(a) * (r + 4));
        cairo_line_to(cr, 234 + std::cos(a + 0.12) * (r + 9), y + std::sin(a + 0.12) * (r + 9));
        cairo_line_to(cr, 234 + std::cos(a - 0.12) * (r + 9), y + std::sin(a - 0.12) * (r + 9));
        cairo_close_path(cr);
    }
    setColour(cr, hex(0xFFE066));
    cairo_fill(cr);
    ball(cr, 234, y, r + 2, BallLookName::both);
}

// --- end of hole -------------------------------------------------------------------------------

// The panel's star banner: three stars, the middle one larger and higher, earned ones gold; a ribbon
// beneath says how it went.
void drawStarBanner(cairo_t* cr, double w, double h, int stars) {
    const double k = h / 256;
    struct Slot {
        double x, y, r, turn;
    } slots[3] = {{w / 2 - 124 * k, 100 * k, 62 * k, -0.2}, {w / 2, 80 * k, 77 * k, 0},
                  {w / 2 + 124 * k, 100 * k, 62 * k, 0.2}};
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        auto shape = [&] { starPath(cr, s.x, s.y, s.r, s.r * 0.48, s.turn); };
        const bool earned = i < stars;
        if (earned) {
            goldStar(cr, s.x, s.y, s.r, s.turn, 7 * k);
            // A shine at the upper left.
            cairo_arc(cr, s.x - s.r * 0.2, s.y - s.r * 0.22, s.r * 0.09, 0, 2 * kPi);
            setColour(cr, kWhite, 0.9);
            cairo_fill(cr);
        } else {
            inked(cr, {shape}, Ink{hex(0x0E2A52), hex(0xFFFFFF), 5 * k, 0.55});
        }
    }
    // The ribbon, with folded ends.
    const char* words[] = {"TRY AGAIN", "WELL DONE!", "GREAT!", "PERFECT!"};
    const Rgb ribbon = stars == 0 ? hex(0x6B7686) : hex(0xE8402F);
    const double top = 178 * k, rh = 52 * k, x0 = w / 2 - 150 * k, x1 = w / 2 + 150 * k;
    for (int side : {-1, 1}) {
        const double ex = side < 0 ? x0 : x1;
        inked(cr,
              {[&] {
                  cairo_move_to(cr, ex - side * 6 * k, top + 12 * k);
                  cairo_line_to(cr, ex + side * 42 * k, top + 12 * k);
                  cairo_line_to(cr, ex + side * 28 * k, top + 12 * k + rh / 2);
                  cairo_line_to(cr, ex + side * 42 * k, top + 12 * k + rh);
                  cairo_line_to(cr, ex - side * 6 * k, top + 12 * k + rh);
                  cairo_close_path(cr);
              }},
              Ink{darker(ribbon, 0.3), colour::ink, 4 * k, 1});
    }
    auto band = [&] {
        cairo_move_to(cr, x0, top);
        cairo_curve_to(cr, w / 2 - 60 * k, top - 10 * k, w / 2 + 60 * k, top - 10 * k, x1, top);
        cairo_line_to(cr, x1, top + rh);
        cairo_curve_to(cr, w / 2 + 60 * k, top + rh - 10 * k, w / 2 - 60 * k, top + rh - 10 * k, x0, top + rh);
        cairo_close_path(cr);
    };
    softShadow(cr, band, 0, 3 * k, 3 * k, 0.35);
    inked(cr, {band}, Ink{ribbon, colour::ink, 4 * k, 1});
    Lettering st;
    st.outlineWidth = 4 * k;
    st.shadowDrop = 2 * k;
    textCentred(cr, words[stars], w / 2, top + rh / 2 - 6 * k, 28 * k, 260 * k, st);
}

// The plate under the stroke and best figures: dark glass with a light rim.
void drawScorePlate(cairo_t* cr, double w, double h) {
    const double r = h * 0.32;
    roundedRect(cr, 2, 3, w - 4, h - 6, r);
    setColour(cr, hex(0x0A1F3F), 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, kWhite, 0.75);
    cairo_stroke(cr);
    roundedRect(cr, 6, 6.5, w - 12, h * 0.36, r * 0.8);
    setColour(cr, kWhite, 0.1);
    cairo_fill(cr);
}

}  // namespace

void addPanels(Catalogue& c) {
    c.add("masterball", drawMasterball);
    c.add("powerball", drawPowerball);
    c.add("ghostball", drawGhostball);
    c.add("undo", drawUndo);
    c.add("megaball", drawMegaball);
    c.add("megaformula", drawMegaformula);

    addPair(c, "soundOn", tones::purple, Icon::soundOn);
    addPair(c, "soundOff", tones::slate, Icon::soundOff);
    addPair(c, "musicOn", tones::purple, Icon::musicOn);
    addPair(c, "musicOff", tones::slate, Icon::musicOff);
    addPair(c, "reset", tones::orange, Icon::replay);
    addPair(c, "list", tones::teal, Icon::grid);
    addPair(c, "buttonBack", tones::blue, Icon::back);
    addPair(c, "buttonAchievements", tones::gold, Icon::trophy);
    addPair(c, "next", tones::green, Icon::next);

    for (int stars = 0; stars <= 3; ++stars)
        c.add("levelComplete" + std::to_string(stars) + "stars",
              [stars](cairo_t* cr, double w, double h) { drawStarBanner(cr, w, h, stars); });
    c.add("levelCompleteStrokes", drawScorePlate);
}

}  // namespace tov::art
