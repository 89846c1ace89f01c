// The menu scene's images: the title screen's buttons and social drawer, the season banners, the cup
// buttons and titles in each cup's colours, the hole grid's buttons, the star totals and the
// achievement badges.
#include <cmath>
#include <string>

#include "tools/art/images.h"
#include "tools/art/ui.h"

namespace tov::art {
namespace {

using namespace ui;

// Registers one drawing under two names, the plain one and the one with "Pressed" added; the two
// differ only in the Look handed to draw. Since main compares the catalogue with the image list in
// both directions, both names have to be listed, or the run stops before anything is drawn.
void addPair(Catalogue& c, const std::string& name, const std::function<void(cairo_t*, double, double, Look)>& draw,
             Look normal = Look::normal) {
    // A pair that starts out locked stays locked while pressed; with another base look the second
    // image is the ordinary pressed one.
    const Look down = normal == Look::locked ? Look::lockedPressed : Look::pressed;
    // The capture is by value because draw is a reference to an argument that is gone by the time
    // the catalogue runs the drawing.
    c.add(name, [=](cairo_t* cr, double w, double h) { draw(cr, w, h, normal); });
    c.add(name + "Pressed", [=](cairo_t* cr, double w, double h) { draw(cr, w, h, down); });
}

// Returns a drawing in the shape addPair expects, with the colour and icon copied into it, so one
// function serves every round button. The icon is sized from the face and not from the whole
// image: on a face 106 wide it is about 66 across and its ink is drawn at scale 2.
auto roundIcon(Rgb face, Icon which) {
    return [=](cairo_t* cr, double w, double h, Look look) {
        roundButton(cr, w, h, tone(face), look, [which](cairo_t* cr, const Face& f) {
            icon(cr, which, f.cx, f.cy, f.w * 0.62, iconInk(f.look, f.w / 53));
        });
    };
}

// Lettering for a face of this look: white, or pale grey on a locked face.
Lettering faceLettering(Look look, double scale) {
    // Outline and shadow grow with the scale given by the caller, so lettering keeps its weight at
    // each button size. Locked is tested before pressed, so a look that is both gets the grey
    // lettering. A look that is neither keeps the default colours of Lettering.
    Lettering st;
    st.outlineWidth = 3 * scale;
    st.shadowDrop = 1.5 * scale;
    if (locked(look)) {
        st.face = hex(0xE3E7EC);
        st.outline = hex(0x4B5461);
        st.shadowAlpha = 0.25;
    } else if (pressed(look)) {
        st.face = hex(0xEEF2F6);
    }
    return st;
}

// A plate with an icon and a word side by side, centred together.
auto wordPlate(Rgb face, Icon which, std::string words, bool iconFirst = true) {
    // The words are taken by value and copied into the returned drawing, which runs long after
    // this call. The inner lambda may capture by reference because it is used during the
    // plateButton call.
    return [=](cairo_t* cr, double w, double h, Look look) {
        plateButton(cr, w, h, h * 0.32, tone(face), look, [&](cairo_t* cr, const Face& f) {
            // Everything follows from the face height: at 100 high the icon is 70, the letters 42
            // and the gap 15. A face 400 wide then leaves 400 - 70 - 15 - 50 = 265 for the words,
            // or 220 when locked.
            const double s = f.h * 0.7, cap = f.h * 0.42, gap = f.h * 0.15;
            const double room = f.w - s - gap - f.h * 0.5 - (locked(look) ? f.h * 0.45 : 0);
            // The width is capped at the same room that textCentred receives below, so that long
            // words do not push the group's computed left edge off the plate.
            const double tw = std::min(textWidth(cr, words, cap), room);
            // Left edge of icon, gap and words taken as one group. On a locked face the group
            // moves left by a fifth of the height, which keeps the right end clearer.
            const double x0 = f.cx - (s + gap + tw) / 2 - (locked(look) ? f.h * 0.2 : 0);
            // The group has the same width in either order, so x0 serves both. With s 70, gap 15,
            // words 200 wide and the centre at 200, x0 is 57.5: icon first puts the icon at 92.5
            // and the words at 242.5, words first puts them at 157.5 and the icon at 307.5.
            const double ix = iconFirst ? x0 + s / 2 : x0 + tw + gap + s / 2;
            const double tx = iconFirst ? x0 + s + gap + tw / 2 : x0 + tw / 2;
            icon(cr, which, ix, f.cy, s, iconInk(look, f.h / 53));
            textCentred(cr, words, tx, f.cy, cap, room, faceLettering(look, f.h / 60));
        });
    };
}

// --- title screen ----------------------------------------------------------------------------

void drawPlay(cairo_t* cr, double w, double h, Look look) {
    plateButton(cr, w, h, h * 0.42, tone(tones::green), look, [&](cairo_t* cr, const Face& f) {
        // Offsets are in ninetieths of the face height and measured from the face centre, so a
        // wider button gains empty ends while icon and word keep their distance.
        const double k = f.h / 90;
        icon(cr, Icon::play, f.cx - 58 * k, f.cy, 62 * k, iconInk(look, 1.5 * k));
        textCentred(cr, "PLAY", f.cx + 20 * k, f.cy, 46 * k, 120 * k, faceLettering(look, 1.4 * k));
    });
}

// The social drawer: a handle on top that shows above the bottom edge while it is closed, and a body
// that the four link buttons ride on when it slides up.
void drawSocialTab(cairo_t* cr, double w, double h, Look look) {
    // Units are 1/400 of the width. A pressed tab is drawn 2 units lower with darker colours;
    // since top and bodyTop both include sink, handle, body, groove and label move together.
    const double k = w / 400, outline = 3.5 * k, sink = pressed(look) ? 2 * k : 0;
    const Tone t = pressed(look) ? Tone{darker(tones::blue, 0.14), darker(tone(tones::blue).lip, 0.1)} : tone(tones::blue);
    // The handle runs from 4 to 64 units down and the body starts at 44, so they overlap by 20 and
    // the handle's lower corners disappear into the body.
    const double hx = w - 160 * k, hw = 156 * k, top = 4 * k + sink, bodyTop = 44 * k + sink;
    auto handle = [&] { roundedRect(cr, hx, top, hw, 60 * k, 16 * k); };
    // The body is taller than what is left of the image, so its rounded bottom corners fall
    // outside and the drawer meets the lower edge with straight sides.
    auto body = [&] { roundedRect(cr, 4 * k, bodyTop, w - 8 * k, h + 30 * k, 24 * k); };
    // Both shadows come before the shapes are inked; a shadow drawn later would darken the
    // neighbouring part of the drawer.
    softShadow(cr, handle, 0, 2 * k, 2 * k, pressed(look) ? 0.2 : 0.3);
    softShadow(cr, body, 0, 2 * k, 2 * k, pressed(look) ? 0.2 : 0.3);
    inked(cr, {handle, body}, Ink{t.face, colour::ink, 2 * outline, 1});
    // Lighter top edges, and the groove the links sit in.
    cairo_save(cr);
    // Handle and body together form the clip, so the plain rectangles below take on the rounded
    // corners of the drawer.
    handle();
    body();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top, w, 5 * k);
    // The body's highlight stops 2 units short of the handle, otherwise a light line would cross
    // the handle where it runs into the body. The first strip can span the full width because only
    // the handle reaches that high.
    cairo_rectangle(cr, 0, bodyTop, hx - 2 * k, 5 * k);
    setColour(cr, lighter(t.face, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // The groove is 84 units high when the image is 200 units high and grows one for one with
    // extra height, so its lower end stays 58 units above the bottom edge, plus sink when pressed.
    roundedRect(cr, 16 * k, bodyTop + 14 * k, w - 32 * k, 84 * k + (h - 200 * k), 20 * k);
    setColour(cr, t.lip, 0.55);
    cairo_fill(cr);
    // The handle's label.
    icon(cr, Icon::share, hx + 26 * k, top + 21 * k, 26 * k, iconInk(look, k));
    textCentred(cr, "FOLLOW US", hx + 88 * k, top + 21 * k, 17 * k, 100 * k, faceLettering(look, k));
}

// --- seasons ------------------------------------------------------------------------------------

// A banner-like plate with a title in large lettering; also the title image of the screen it opens.
void titlePlate(cairo_t* cr, double w, double h, Look look, Rgb face, const std::string& words,
                const std::function<void(cairo_t*, const Face&)>& extra = {}) {
    plateButton(cr, w, h, h * 0.3, tone(face), look, [&](cairo_t* cr, const Face& f) {
        const double k = f.h / 90;
        // Dots along both ends, like the edge of a ribbon.
        for (double x : {f.cx - f.w / 2 + 20 * k, f.cx + f.w / 2 - 20 * k})
            for (double dy : {-18.0, 0.0, 18.0}) {
                // Each dot is filled before the next is begun, since cairo_arc would otherwise
                // join it to the previous one with a line.
                cairo_arc(cr, x, f.cy + dy * k, 4 * k, 0, 2 * kPi);
                setColour(cr, locked(look) ? hex(0x7D8691) : darker(face, 0.25), 0.7);
                cairo_fill(cr);
            }
        // The words keep 60 units away from either end, while the dots reach 24 units in, so a
        // long title cannot run into them.
        textCentred(cr, words, f.cx, f.cy, 44 * k, f.w - 120 * k, faceLettering(look, 1.5 * k));
        // Calling an empty std::function throws, so the default is tested first. Whatever extra
        // draws lands on top of dots and title.
        if (extra) extra(cr, f);
    });
}

void drawQuilloBanner(cairo_t* cr, double w, double h, Look look) {
    plateButton(cr, w, h, h * 0.3, tone(hex(0x14A3B8)), look, [&](cairo_t* cr, const Face& f) {
        const double k = f.h / 90;
        const double left = f.cx - f.w / 2, right = f.cx + f.w / 2;
        quillMark(cr, left + 52 * k, f.cy, 76 * k);
        // The words are centred in what remains between the mark and the right end, not on the
        // plate. With a face 720 wide and k 1 they centre 390 from the left and may be 570 wide,
        // which is 105 to 675.
        textCentred(cr, "MORE QUILLO GAMES", (left + 100 * k + right - 40 * k) / 2, f.cy, 40 * k, right - left - 150 * k,
                    faceLettering(look, 1.5 * k));
    });
}

// --- the maker's other titles ------------------------------------------------------------------

void drawOtherGame(cairo_t* cr, double w, double h, Look look, int which) {
    // which indexes this array directly, so it must be 1 to 3; addMenus passes just those.
    const Rgb faces[] = {hex(0x58B8F5), hex(0x21B59B), tones::slate};
    plateButton(cr, w, h, w * 0.17, tone(faces[which - 1]), look, [&](cairo_t* cr, const Face& f) {
        const double k = f.w / 200;
        const Ink ink = iconInk(look, 1.4 * k);
        if (which == 1) {
            // A paper plane looping through the sky.
            const double dash[] = {8 * k, 8 * k};
            // Round caps add half the line width to both ends of a dash, so 8 on and 8 off at
            // width 4 looks like 12 on and 4 off.
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, 4 * k);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, f.cx - 80 * k, f.cy + 60 * k);
            cairo_curve_to(cr, f.cx - 10 * k, f.cy + 60 * k, f.cx - 90 * k, f.cy - 20 * k, f.cx - 40 * k, f.cy - 10 * k);
            cairo_curve_to(cr, f.cx - 10 * k, f.cy - 4 * k, f.cx - 20 * k, f.cy + 30 * k, f.cx + 4 * k, f.cy + 18 * k);
            setColour(cr, kWhite, 0.7);
            cairo_stroke(cr);
            // The dash pattern stays in the cairo state after the stroke; without this reset the
            // fold line below would be dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
            const double px = f.cx + 30 * k, py = f.cy - 10 * k;
            // Two triangles share the nose and the inner fold point, which makes the near and far
            // wing meet without a gap.
            inked(cr,
                  {[&] {
                       cairo_move_to(cr, px + 60 * k, py - 44 * k);
                       cairo_line_to(cr, px - 44 * k, py + 2 * k);
                       cairo_line_to(cr, px - 6 * k, py + 12 * k);
                       cairo_close_path(cr);
                   },
                   [&] {
                       cairo_move_to(cr, px + 60 * k, py - 44 * k);
                       cairo_line_to(cr, px - 6 * k, py + 12 * k);
                       cairo_line_to(cr, px + 14 * k, py + 44 * k);
                       cairo_close_path(cr);
                   }},
                  ink);
            // The fold is an open path, stroked over the finished wings: from the nose to the
            // shared point and a little way down.
            cairo_move_to(cr, px + 60 * k, py - 44 * k);
            cairo_line_to(cr, px - 6 * k, py + 12 * k);
            cairo_line_to(cr, px - 2 * k, py + 34 * k);
            cairo_set_line_width(cr, 2.5 * k);
            setColour(cr, colour::ink, 0.6);
            cairo_stroke(cr);
        } else if (which == 2) {
            // A fish among bubbles.
            const Ink fish{locked(look) ? hex(0xDDDDDD) : hex(0xFF8A3D), colour::ink, 3.6 * k, 1};
            inked(cr,
                  {[&] {
                       // The squash is undone before the path is inked. The path keeps its shape,
                       // 50 by 31 units, while the outline is drawn with an unscaled pen and so
                       // has the same width all round.
                       cairo_save(cr);
                       cairo_translate(cr, f.cx - 6 * k, f.cy + 8 * k);
                       cairo_scale(cr, 1, 0.62);
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, 0, 0, 50 * k, 0, 2 * kPi);
                       cairo_restore(cr);
                   },
                   [&] {
                       cairo_move_to(cr, f.cx - 48 * k, f.cy + 8 * k);
                       cairo_line_to(cr, f.cx - 86 * k, f.cy - 22 * k);
                       cairo_line_to(cr, f.cx - 80 * k, f.cy + 8 * k);
                       cairo_line_to(cr, f.cx - 86 * k, f.cy + 38 * k);
                       cairo_close_path(cr);
                   }},
                  fish);
            cairo_arc(cr, f.cx + 22 * k, f.cy, 8 * k, 0, 2 * kPi);
            setColour(cr, kWhite);
            cairo_fill(cr);
            cairo_arc(cr, f.cx + 24 * k, f.cy, 4 * k, 0, 2 * kPi);
            setColour(cr, colour::ink);
            cairo_fill(cr);
            // Offsets are from the face centre with y growing downwards, so the bubbles shrink as
            // they rise: radius 9 at 50 above, 6 at 74, 4 at 86.
            for (auto [x, y, r] : {std::tuple{60.0, -50.0, 9.0}, {72.0, -74.0, 6.0}, {52.0, -86.0, 4.0}}) {
                cairo_arc(cr, f.cx + x * k, f.cy + y * k, r * k, 0, 2 * kPi);
                cairo_set_line_width(cr, 3 * k);
                setColour(cr, kWhite, 0.85);
                cairo_stroke(cr);
            }
        } else {
            textCentred(cr, "?", f.cx, f.cy - 12 * k, 90 * k, f.w, faceLettering(look, 2 * k));
            textCentred(cr, "SOON", f.cx, f.cy + 62 * k, 26 * k, f.w, faceLettering(look, k));
        }
    });
}

// --- cups ----------------------------------------------------------------------------------------

// A cup button: the cup's badge, its title and a dark strip for its star total, which the game writes
// over it (two digits and the "/54" image).
void drawCupButton(cairo_t* cr, double w, double h, int number, const std::string& name) {
    // Number 0 asks for the coming-soon button. It takes its entry from cup 1, is drawn with the
    // locked look, and does not use name.
    const bool soon = number == 0;
    const Cup& c = cup(soon ? 1 : number);
    const Look look = soon ? Look::locked : Look::normal;
    plateButton(
        cr, w, h, h * 0.2, tone(c.main), look,
        [&](cairo_t* cr, const Face& f) {
            // Here the unit comes from the image height, and the positions count from the image's
            // top left corner, not from the face. That keeps the strip where the game writes: its
            // middle is 75 + 23 = 98 units down, which is 26 below the centre at 72.
            const double k = h / 144;
            // The total strip: the game's digits and "/54" go on the middle at (-50..+90, +26) from
            // the image's centre.
            roundedRect(cr, 106 * k, 75 * k, 166 * k, 46 * k, 16 * k);
            setColour(cr, colour::ink, 0.38);
            cairo_fill(cr);
            if (soon) {
                Cup unknown = c;
                unknown.number = 0;
                cairo_arc(cr, 64 * k, 66 * k, 38 * k, 0, 2 * kPi);
                setColour(cr, darker(tones::lockedGrey, 0.3));
                cairo_fill(cr);
                textCentred(cr, "?", 64 * k, 66 * k, 44 * k, 60 * k, faceLettering(Look::locked, 1.5 * k));
                textCentred(cr, "NEW CUP", 226 * k, 42 * k, 34 * k, 220 * k, faceLettering(Look::locked, 1.5 * k));
                // Leaves just this lambda, so a coming-soon button gets its strip, disc and words
                // but no badge, cup title or flag.
                return;
            }
            cupBadge(cr, 64 * k, 62 * k, 46 * k, c, false, true);
            std::string title = name;
            // std::toupper is undefined for negative values, and a plain char may be negative,
            // hence the cast to unsigned char first.
            for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            textCentred(cr, title, 226 * k, 42 * k, 34 * k, 220 * k, faceLettering(Look::normal, 1.5 * k));
            // A small flag after the strip.
            const double fx = 300 * k, fy = 98 * k;
            // The pole goes first so that the pennant's outline covers its edge. It runs from 20
            // units above the strip's middle to 18 below.
            inkedLines(cr, {[&] { cairo_move_to(cr, fx, fy + 18 * k), cairo_line_to(cr, fx, fy - 20 * k); }}, 3 * k,
                       Ink{kWhite, colour::ink, 2.5 * k, 1});
            inked(cr,
                  {[&] {
                      cairo_move_to(cr, fx + 1.5 * k, fy - 21 * k);
                      cairo_line_to(cr, fx + 26 * k, fy - 13 * k);
                      cairo_line_to(cr, fx + 1.5 * k, fy - 5 * k);
                      cairo_close_path(cr);
                  }},
                  Ink{c.accent, colour::ink, 2.5 * k, 1});
            cairo_save(cr);
            cairo_translate(cr, fx, fy + 19 * k);
            // A flattened circle, 11 by 3.85 units, shades the ground at the foot of the pole.
            cairo_scale(cr, 1, 0.35);
            cairo_arc(cr, 0, 0, 11 * k, 0, 2 * kPi);
            cairo_restore(cr);
            setColour(cr, colour::ink, 0.5);
            cairo_fill(cr);
        },
        false);
}

void drawCupTitle(cairo_t* cr, double w, double h, int number, const std::string& name) {
    const Cup& c = cup(number);
    plateButton(cr, w, h, h * 0.28, tone(c.main), Look::normal, [&](cairo_t* cr, const Face& f) {
        const double k = h / 128;
        cupBadge(cr, 64 * k, f.cy - 4 * k, 48 * k, c, false, true);
        std::string title = name + " cup";
        for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The title is centred between the badge's side at 118 units and 24 units before the right
        // edge. Its limit of w - 150 units is 8 less than that span, so 4 stay free on either
        // side.
        textCentred(cr, title, (118 * k + w - 24 * k) / 2, f.cy, 48 * k, w - 150 * k, faceLettering(Look::normal, 1.6 * k));
    });
}

// The most stars a cup holds and a star: "/54" after the two digits of a cup's total, on their baseline.
void drawCupMaximum(cairo_t* cr, double w, double h) {
    // These are fixed sizes in 1x pixels that do not follow the image height, because the
    // lettering has to match digits the game draws. The larger resolutions come from the scale
    // render sets beforehand.
    const double baseline = h / 2 + 16.8;  // 2 pixels above the digits' centre line, as placed
    Lettering st;
    const double tw = textWidth(cr, "/54", 30.6);
    // The text is placed by its middle: half its width and half the outline are added to 1.5, so
    // that the outline's left edge stays inside the image.
    text(cr, "/54", 1.5 + st.outlineWidth / 2 + tw / 2, baseline, 30.6, w * 0.6, st);
    const double r = std::min(18.0, h * 0.4);
    // 15.3 is half the letter height of 30.6, which puts the star's centre level with the middle
    // of the lettering. The radius is 16 in an image 40 high and stops growing at 18.
    goldStar(cr, w - r - 2, baseline - 15.3, r, 0, 2.4);
}

void drawStar(cairo_t* cr, double w, double h) {
    // The radius leaves 2.5 for the outline: in a 40 by 40 image it is 17.5 about the point (20,
    // 21).
    goldStar(cr, w / 2, h / 2 + 1, std::min(w, h) / 2 - 2.5, 0, 2.6);
}

// Over a coming-soon cup's total strip: a dark plate with a padlock.
void drawLockedComing(cairo_t* cr, double w, double h) {
    const double k = h / 64;
    roundedRect(cr, 2 * k, 4 * k, w - 4 * k, h - 8 * k, 18 * k);
    setColour(cr, hex(0x1B2430), 0.82);
    // The preserving fill keeps the path, so the border is stroked along the same rounded
    // rectangle.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5 * k);
    setColour(cr, kWhite, 0.6);
    cairo_stroke(cr);
    padlock(cr, 28 * k, h / 2, 40 * k);
    Lettering st;
    st.outlineWidth = 2.4 * k;
    // The words are centred in the space right of the padlock, from 52 units to 10 before the
    // edge, not on the plate.
    textCentred(cr, "COMING SOON", (52 * k + w - 10 * k) / 2, h / 2, 22 * k, w - 70 * k, st);
}

// --- hole grid ----------------------------------------------------------------------------------

// A hole button: the game writes the hole's number on its centre; its stars run along the bottom.
void drawHoleButton(cairo_t* cr, double w, double h, int stars, Look look) {
    plateButton(
        cr, w, h, w * 0.2, tone(tones::blue), look,
        [&](cairo_t* cr, const Face& f) {
            const double k = w / 120;
            // A locked button shows a padlock in place of stars, so the star count has no effect
            // on it.
            if (locked(look)) {
                // The term f.cy - 57k is how far the face centre lies from 57 units down. It
                // carries the padlock along with the face: a centre at 59 units puts the padlock
                // at 97 instead of 95. The stars below use the same term.
                padlock(cr, w / 2, 95 * k + (f.cy - 57 * k), 24 * k);
                return;
            }
            for (int i = 0; i < 3; ++i) {
                // The three sit 28 units apart with the outer two raised by 2, which gives a
                // shallow arc. With stars 2, the left and middle ones are gold and the right one
                // is a dark hollow.
                const double x = w / 2 + (i - 1) * 28 * k, y = 93 * k + (f.cy - 57 * k) + (i == 1 ? 0 : -2 * k);
                auto shape = [&] { starPath(cr, x, y, 13 * k, 6.2 * k); };
                if (i < stars) {
                    goldStar(cr, x, y, 13 * k, 0, 2.4 * k, false);
                } else {
                    shape();
                    setColour(cr, hex(0x0E2A52), 0.45);
                    cairo_fill(cr);
                }
            }
        },
        false);
}

// --- achievements -----------------------------------------------------------------------------

void drawAchievement(cairo_t* cr, double w, double h, int number, bool earned) {
    // Taking the smaller side keeps the badge round and inside an image that is not square; cx
    // still centres it across the full width.
    const double k = std::min(w, h) / 128;
    const double cx = w / 2, cy = 56 * k, r = 56 * k;
    cupBadge(cr, cx, cy, r, cup(number), !earned);
    // Three stars over the rosette: every hole of the cup three-starred.
    for (int i = -1; i <= 1; ++i) {
        // The stars stand on an arc at half a radian, about 29 degrees, to either side of straight
        // up, and each is turned by the same angle so that it points outwards. For the right one
        // this gives about 24 units right of the badge centre and 43 above it.
        const double a = -kPi / 2 + i * 0.5;
        const double x = cx + std::cos(a) * 44 * k * 1.12, y = cy + std::sin(a) * 44 * k * 1.12;
        inked(cr, {[&] { starPath(cr, x, y, 10.5 * k, 4.9 * k, i * 0.5); }},
              Ink{earned ? hex(0xFFD23F) : hex(0xC4CAD2), colour::ink, 2.4 * k, 1});
    }
    // The padlock is placed from the image's lower right corner, not from the badge, and drawn
    // last so that it lies over the rosette.
    if (!earned) padlock(cr, w - 24 * k, h - 26 * k, 34 * k);
}

}  // namespace

// The drawings are only stored here and run later on several threads, possibly one drawing at two
// resolutions at once. They must therefore own what they capture and change nothing but the cairo
// context they are given.
void addMenus(Catalogue& c, const std::vector<CupRules>& cups) {
    addPair(c, "play", drawPlay);
    addPair(c, "info", roundIcon(tones::blue, Icon::info));
    addPair(c, "online", roundIcon(tones::teal, Icon::globe));
    addPair(c, "socialTab", drawSocialTab);
    addPair(c, "facebook", roundIcon(hex(0x3B62B0), Icon::letterF));
    addPair(c, "twitter", roundIcon(hex(0x1DA1F2), Icon::bird));
    addPair(c, "home", roundIcon(tones::green, Icon::home));
    addPair(c, "google", roundIcon(hex(0xDB4437), Icon::letterG));
    addPair(c, "rate", wordPlate(tones::gold, Icon::star, "RATE US"));

    addPair(c, "season1", [](cairo_t* cr, double w, double h, Look l) { titlePlate(cr, w, h, l, tones::blue, "SEASON 1"); });
    addPair(c, "season2", [](cairo_t* cr, double w, double h, Look l) { titlePlate(cr, w, h, l, tones::orange, "SEASON 2"); });
    // Starting from the locked look makes season3 the locked plate and season3Pressed the locked
    // one held down.
    addPair(
        c, "season3", [](cairo_t* cr, double w, double h, Look l) { titlePlate(cr, w, h, l, tones::purple, "SEASON 3"); },
        Look::locked);
    addPair(c, "seasonQuillo", drawQuilloBanner);
    // Added alone, so this title has no pressed image.
    c.add("achievements", [](cairo_t* cr, double w, double h) {
        plateButton(cr, w, h, h * 0.3, tone(tones::gold), Look::normal, [&](cairo_t* cr, const Face& f) {
            const double k = f.h / 90;
            for (double x : {f.cx - f.w / 2 + 44 * k, f.cx + f.w / 2 - 44 * k})
                icon(cr, Icon::trophy, x, f.cy, 62 * k, iconInk(Look::normal, 1.4 * k));
            textCentred(cr, "ACHIEVEMENTS", f.cx, f.cy, 44 * k, f.w - 180 * k, faceLettering(Look::normal, 1.5 * k));
        });
    });
    for (int g = 1; g <= 3; ++g)
        addPair(c, "otherGame" + std::to_string(g),
                [g](cairo_t* cr, double w, double h, Look l) { drawOtherGame(cr, w, h, l, g); });

    // The cups with courses: their buttons and grid titles, named as the game's rules name them.
    auto imageName = [](const std::string& file) { return file.substr(0, file.rfind(".png")); };
    for (const CupRules& cup : cups) {
        // Number and name are copied so that the stored drawings do not depend on the caller's
        // vector. In this loop the variable cup also hides the function of that name.
        const int n = cup.cup;
        const std::string name = cup.name;
        c.add(imageName(cup.button), [n, name](cairo_t* cr, double w, double h) { drawCupButton(cr, w, h, n, name); });
        c.add(imageName(cup.title), [n, name](cairo_t* cr, double w, double h) { drawCupTitle(cr, w, h, n, name); });
    }
    // Number 0 selects the coming-soon branch, where the empty name is not read.
    c.add("buttonComingSoon", [](cairo_t* cr, double w, double h) { drawCupButton(cr, w, h, 0, ""); });
    c.add("slash81", drawCupMaximum);
    c.add("lockedComing", drawLockedComing);
    c.add("star", drawStar);

    addPair(c, "nextSeason", wordPlate(tones::green, Icon::next, "NEXT SEASON", false));
    // Same plate as nextSeason, but starting from the locked look, which turns the lettering grey
    // and shifts the group left.
    addPair(c, "nextSeasonComing", wordPlate(tones::green, Icon::next, "NEXT SEASON", false), Look::locked);
    addPair(c, "nextCup", wordPlate(tones::green, Icon::next, "NEXT CUP", false));
    addPair(c, "nextCupComing", wordPlate(tones::green, Icon::next, "NEXT CUP", false), Look::locked);

    // Star counts 0 to 3, each plain and pressed, make eight images from level0stars to
    // level3starsPressed.
    for (int stars = 0; stars <= 3; ++stars)
        addPair(c, "level" + std::to_string(stars) + "stars",
                [stars](cairo_t* cr, double w, double h, Look l) { drawHoleButton(cr, w, h, stars, l); });
    c.add("levelLocked", [](cairo_t* cr, double w, double h) { drawHoleButton(cr, w, h, 0, Look::locked); });

    // Numbers run from 1 to 12 whatever cups the rules hold, so cup() has to answer for all
    // twelve. Each gives two images, earned and locked.
    for (int n = 1; n <= 12; ++n) {
        c.add("achievement" + std::to_string(n), [n](cairo_t* cr, double w, double h) { drawAchievement(cr, w, h, n, true); });
        c.add("achievement" + std::to_string(n) + "Locked",
              [n](cairo_t* cr, double w, double h) { drawAchievement(cr, w, h, n, false); });
    }
}

}  // namespace tov::art
