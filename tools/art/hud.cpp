// The play screen's HUD: the pause button, the four boost buttons in their armed, pressed and locked
// forms, the token counter and the labels of the score line.
#include <cmath>
#include <string>

#include "tools/art/images.h"
#include "tools/art/ui.h"

namespace tov::art {
namespace {

using namespace ui;

// The gold token the boosts cost, embossed with a T.
void coin(cairo_t* cr, double cx, double cy, double r) {
    const double k = r / 20;
    softShadow(cr, [&] { cairo_arc(cr, cx, cy + 1.2 * k, r, 0, 2 * kPi); }, 0, 0.6 * k, 1.2 * k, 0.4);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColour(cr, colour::ink);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 1.4 * k, 0, 2 * kPi);
    setColour(cr, hex(0xD98E04));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 0.8 * k, r - 2.6 * k, 0, 2 * kPi);
    setColour(cr, hex(0xFFC21A));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 0.8 * k, r - 6 * k, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.3 * k);
    setColour(cr, hex(0xD98E04));
    cairo_stroke(cr);
    Lettering st;
    st.face = hex(0xFFF1B8);
    st.outline = hex(0xB86F00);
    st.outlineWidth = 1.6 * k;
    st.shadowDrop = 0;
    textCentred(cr, "T", cx, cy - 0.8 * k, 14 * k, 2 * r, st);
    // A glint on the rim.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 0.8 * k, r - 4.3 * k, -kPi * 0.85, -kPi * 0.55);
    cairo_set_line_width(cr, 1.6 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kWhite, 0.8);
    cairo_stroke(cr);
}

// The token counter: a dark pill whose middle holds the four digits (placed by the game on the image's
// centre), with the coin at its left end. `infinite` puts the infinity sign in place of the digits.
void tokenCounter(cairo_t* cr, double w, double h, bool infinite) {
    const double k = h / 48, cx = w / 2, cy = h / 2;
    const double x0 = 22 * k, x1 = cx + 56 * k, top = 6 * k, ph = 36 * k;
    auto pill = [&] { roundedRect(cr, x0, top, x1 - x0, ph, ph / 2); };
    softShadow(cr, pill, 0, 1.2 * k, 1.5 * k, 0.35);
    pill();
    setColour(cr, colour::ink);
    cairo_fill(cr);
    roundedRect(cr, x0 + 2 * k, top + 2 * k, x1 - x0 - 4 * k, ph - 4 * k, ph / 2 - 2 * k);
    setColour(cr, hex(0x2C3A4C));
    cairo_fill(cr);
    roundedRect(cr, x0 + 2 * k, top + 2 * k, x1 - x0 - 4 * k, ph * 0.42, ph / 2 - 2 * k);
    setColour(cr, kWhite, 0.08);
    cairo_fill(cr);
    coin(cr, 26 * k, cy, 20 * k);
    if (infinite) {
        // A lemniscate, drawn as a thick line in the lettering's style.
        auto sign = [&] {
            const double a = 22 * k, sx = cx + 2 * k;
            for (int i = 0; i <= 96; ++i) {
                const double t = i * 2 * kPi / 96, d = 1 + std::sin(t) * std::sin(t);
                cairo_line_to(cr, sx + a * std::cos(t) / d, cy + a * std::sin(t) * std::cos(t) / d * 1.15);
            }
            cairo_close_path(cr);
        };
        inkedLines(cr, {sign}, 5.5 * k, Ink{kWhite, colour::ink, 3.4 * k, 1});
    }
}

// A score-line label: white lettering up to the right edge, where the digit follows; its baseline
// is the digits' baseline, so "STROKE 3" reads as one line.
constexpr double kLabelCaps = 21;     // capitals of the labels, in source pixels
constexpr double kDigitBaseline = 33.3;  // the digit sheet's baseline in its 37-pixel frame
constexpr double kDigitCaps = 30.6;

Catalogue::Draw label(const std::string& words) {
    return [=](cairo_t* cr, double w, double h) {
        textRight(cr, words, w - 0.5, h / 2 - 18.5 + kDigitBaseline, kLabelCaps, w - 1, Lettering{});
    };
}

}  // namespace

void addHud(Catalogue& c) {
    c.add("pause", iconButton(tones::blue, Icon::pause, Look::normal));
    c.add("pausePressed", iconButton(tones::blue, Icon::pause, Look::pressed));
    c.add("resume", iconButton(tones::green, Icon::play, Look::normal));
    c.add("resumePressed", iconButton(tones::green, Icon::play, Look::pressed));

    struct Boost {
        const char* name;
        Rgb face;
        Icon icon;
        const char* lockedPressed;  // the game's name for the locked button's pressed image
    };
    const Boost boosts[] = {
        {"boostUndo", tones::purple, Icon::undo, "boostUndoPressedLocked"},
        {"boostBall", hex(0xFFA41B), Icon::megaBall, "boostBallLockedPressed"},
        {"boostAim", tones::teal, Icon::crosshair, "boostAimLockedPressed"},
        {"boostPower", tones::red, Icon::bolt, "boostPowerLockedPressed"},
    };
    for (const Boost& b : boosts) {
        const std::string n = b.name;
        c.add(n, iconButton(b.face, b.icon, Look::normal));
        c.add(n + "Pressed", iconButton(b.face, b.icon, Look::pressed));
        c.add(n + "Locked", iconButton(b.face, b.icon, Look::locked));
        c.add(b.lockedPressed, iconButton(b.face, b.icon, Look::lockedPressed));
    }

    c.add("token", [](cairo_t* cr, double w, double h) { tokenCounter(cr, w, h, false); });
    c.add("tokenInfinite", [](cairo_t* cr, double w, double h) { tokenCounter(cr, w, h, true); });

    c.add("cup", label("CUP"));
    c.add("level", label("LEVEL"));
    c.add("stroke", label("STROKE"));
    c.add("best", label("BEST"));
    c.add("par", label("PAR"));
    c.add("newBest", label("NEW BEST"));
    c.add("total", label("TOTAL"));
    // "/7": the slash and the most strokes a hole allows, after the stroke or best digit, at the digits'
    // size and on their baseline (this image is 4 pixels taller than the digit frame, centred alike).
    c.add("slash", [](cairo_t* cr, double w, double h) {
        text(cr, "/7", w / 2, h / 2 - 18.5 + kDigitBaseline, kDigitCaps, w - 1, Lettering{});
    });
}

}  // namespace tov::art
