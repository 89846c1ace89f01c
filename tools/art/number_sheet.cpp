// The digit sheet: white Bebas Neue digits with a dark outline and a drop shadow, so that they read
// on any background, and a dash for "no number yet".
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "assets/sheet_data.h"
#include "tools/art/images.h"

namespace tov::art {
namespace {

constexpr double kOutline = 2.2;  // stroke width; half of it lies outside the glyph
constexpr double kShadowDrop = 1.0;

// The shadow, the outline and the white face of whatever path `shape` makes.
void drawLettering(cairo_t* cr, const std::function<void()>& shape) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, kOutline);
    cairo_save(cr);
    cairo_translate(cr, 0, kShadowDrop);
    shape();
    setColour(cr, colour::ink, 0.45);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    shape();
    setColour(cr, colour::ink, 0.9);
    cairo_stroke_preserve(cr);
    setColour(cr, colour::digit);
    cairo_fill(cr);
}

// Digits stand on one baseline and fill the frame from just below its top to just above its bottom,
// leaving room for the outline and the shadow.
struct DigitFit {
    double size = 0, baseline = 0;
};

DigitFit fitDigits(cairo_t* cr, double frameHeight) {
    useGameFont(cr, 100);
    double top = 0, bottom = 0;
    for (char d = '0'; d <= '9'; ++d) {
        const char text[2] = {d, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        top = std::min(top, e.y_bearing);
        bottom = std::max(bottom, e.y_bearing + e.height);
    }
    // The stored rectangle starts 1 unit inside the frame; keep the outline and its soft edge in it.
    const double margin = 1 + 0.6 + kOutline / 2;
    const double inkHeight = frameHeight - 2 * margin - kShadowDrop;
    const double scale = inkHeight / (bottom - top);
    return {100 * scale, margin - top * scale};
}

void drawFrame(cairo_t* cr, const std::string& name, double width, double height) {
    if (name == "null") {
        // A short bar through the middle of the digit height.
        const double w = 10.5, h = 4.2, x = (width - w) / 2, y = height / 2 - h / 2 - 0.5;
        drawLettering(cr, [&] {
            cairo_new_path(cr);
            cairo_rectangle(cr, x, y, w, h);
        });
        return;
    }
    if (name.size() != 1 || !std::isdigit(static_cast<unsigned char>(name[0])))
        throw ArtError("the digit sheet has a frame '" + name + "' that the art tool cannot draw");
    const DigitFit fit = fitDigits(cr, height);
    useGameFont(cr, fit.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, name.c_str(), &e);
    const double x = (width - e.width) / 2 - e.x_bearing;
    drawLettering(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x, fit.baseline);
        cairo_text_path(cr, name.c_str());
    });
}

}  // namespace

void addNumberSheet(Catalogue& c) { c.add("numberSheet", spriteSheet("numberSheet", numberSheet, drawFrame)); }

}  // namespace tov::art
