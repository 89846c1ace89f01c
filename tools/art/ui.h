#pragma once
// The pieces every HUD, panel and menu image is made of, so that all of them share one look: flat,
// bright faces on a darker lip with a dark outline and a soft shadow; white icons and lettering with a
// dark outline. A pressed button is darker, its face sunk 2 pixels onto its lip with a smaller shadow;
// a locked one is grey with a padlock.
#include <cairo.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/palette.h"

namespace tov::art::ui {

inline constexpr double kPi = std::numbers::pi;

// --- colour --------------------------------------------------------------------------------------

inline constexpr Rgb kWhite = hex(0xFFFFFF);
Rgb darker(Rgb c, double t);   // towards the ink
Rgb lighter(Rgb c, double t);  // towards white
Rgb greyed(Rgb c);             // the same lightness without colour

// A button's colours: its face and the darker lip it stands on.
struct Tone {
    Rgb face, lip;
};
Tone tone(Rgb face);  // with a lip darkened from the face

namespace tones {
inline constexpr Rgb blue = hex(0x2E9BEA);
inline constexpr Rgb green = hex(0x4CC23A);
inline constexpr Rgb orange = hex(0xFF8F1F);
inline constexpr Rgb purple = hex(0x8A5CE6);
inline constexpr Rgb gold = hex(0xFFBE1A);
inline constexpr Rgb red = hex(0xEC3B2E);
inline constexpr Rgb teal = hex(0x19B8AC);
inline constexpr Rgb slate = hex(0x66768A);
inline constexpr Rgb lockedGrey = hex(0xA3ABB5);
}  // namespace tones

enum class Look { normal, pressed, locked, lockedPressed };
inline bool pressed(Look l) { return l == Look::pressed || l == Look::lockedPressed; }
inline bool locked(Look l) { return l == Look::locked || l == Look::lockedPressed; }

// --- shapes ----------------------------------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn = 0);
// An earned star: gold, one side of every arm lit, with a dark outline of width `outline`.
void goldStar(cairo_t* cr, double cx, double cy, double r, double turn, double outline, bool shadow = true);

// Paths drawn white (or `fill`) with a dark outline of width `outline` round them. Each shape is one
// closed path; all outlines go down first, so that touching shapes read as one piece.
struct Ink {
    Rgb fill = kWhite;
    Rgb outline = colour::ink;
    double width = 2.5;  // of the outline, of which half lies outside the shape
    double alpha = 1;
};
void inked(cairo_t* cr, const std::vector<std::function<void()>>& shapes, const Ink& ink);
// Lines (open paths) of width `line` with the same outline.
void inkedLines(cairo_t* cr, const std::vector<std::function<void()>>& lines, double line, const Ink& ink);

// A soft shadow under whatever `shape` makes: a few widening, fading copies moved by (dx, dy).
void softShadow(cairo_t* cr, const std::function<void()>& shape, double dx, double dy, double spread, double alpha);

// --- lettering ----------------------------------------------------------------------------------

// The HUD style of the digit sheet: a white face, a dark outline and a small drop shadow.
struct Lettering {
    Rgb face = kWhite;
    Rgb outline = colour::ink;
    double outlineWidth = 2.2;
    double shadowDrop = 1.0;
    double shadowAlpha = 0.45;
    double outerWidth = 0;  // a second, wider outline outside the first (0: none)
    Rgb outer = kWhite;
};

// The game font's size at which capitals are capHeight tall.
double fontSizeForCaps(cairo_t* cr, double capHeight);

// `text` in the game font with capitals capHeight tall, centred on cx, its baseline at `baseline`.
// When wider than maxWidth it is first narrowed (to 88 % at most), then made smaller.
void text(cairo_t* cr, const std::string& s, double cx, double baseline, double capHeight, double maxWidth,
          const Lettering& style);
// The same with the capitals centred on cy.
void textCentred(cairo_t* cr, const std::string& s, double cx, double cy, double capHeight, double maxWidth,
                 const Lettering& style);
// The same with its right edge (outline included) at `right`.
void textRight(cairo_t* cr, const std::string& s, double right, double baseline, double capHeight, double maxWidth,
               const Lettering& style);
// The width `s` takes at capHeight (before any narrowing).
double textWidth(cairo_t* cr, const std::string& s, double capHeight);

// --- buttons -------------------------------------------------------------------------------------

// The face a button's content is drawn on: centre and size, and whether the content should be drawn
// greyed (locked) and a little dimmer (pressed).
struct Face {
    double cx, cy, w, h;
    Look look;
};
using Content = std::function<void(cairo_t*, const Face&)>;

// A round button filling the square of side min(w, h), centred in the image.
void roundButton(cairo_t* cr, double w, double h, Tone t, Look look, const Content& content);
// A rounded-rectangle button filling the image; a locked one gets a padlock in its lower right corner
// unless lockBadge is false (the content then shows the lock itself).
void plateButton(cairo_t* cr, double w, double h, double radius, Tone t, Look look, const Content& content,
                 bool lockBadge = true);
// The padlock badge of a locked button, centred on (cx, cy), `size` across.
void padlock(cairo_t* cr, double cx, double cy, double size);
// The ink for icons on a face of this look.
Ink iconInk(Look look, double scale);

// --- icons ---------------------------------------------------------------------------------------

enum class Icon {
    pause, play, back, next, grid, replay, undo, soundOn, soundOff, musicOn, musicOff, trophy, globe, info,
    crosshair, bolt, home, letterF, bird, letterG, star, nextDouble, megaBall, share
};
// An icon centred on (cx, cy) filling a square of side s.
void icon(cairo_t* cr, Icon which, double cx, double cy, double s, const Ink& ink);
// A round button showing one icon, in one of its looks (a drawing for the catalogue).
std::function<void(cairo_t*, double, double)> iconButton(Rgb face, Icon which, Look look);

// --- pictures shared with the sprite sheets --------------------------------------------------------

enum class BallLookName { plain, mega, swing, both };
// The ball of the ball sheet in one of its looks, radius r.
void ball(cairo_t* cr, double cx, double cy, double r, BallLookName look);

// The maker's quill mark, `height` tall, centred on (cx, cy) (drawn in logos.cpp).
void quillMark(cairo_t* cr, double cx, double cy, double height);

// --- cups ----------------------------------------------------------------------------------------

// The colours of a cup, for its buttons, titles and badge (cups 7 to 12 have only their
// achievement badges). Their names are the game's rules.
struct Cup {
    int number = 1;
    Rgb main, deep, accent;  // a bright face colour, its darker lip, a contrasting accent
};
const Cup& cup(int number);  // 1..12

// A trophy badge: the cup's number on a rosette in its colours. On a face of the cup's own colour the
// rosette takes the accent colour, so that it stands out.
void cupBadge(cairo_t* cr, double cx, double cy, double r, const Cup& c, bool greyedOut, bool onFace = false);

}  // namespace tov::art::ui
