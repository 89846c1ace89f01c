/*
 * Draws vector interface art with cairo: colour helpers, inked shapes, outlined lettering, round
 * and plate buttons, a set of icons and numbered rosette badges. Shapes are passed around as
 * callables that only add a path to the context, so the painting helpers can replay the same shape
 * for its shadow, outline and fill. The buttons lay down shadow, lip and face, then hand the
 * face's centre and size to a content callback, which is how an icon lands on a button. The cairo
 * context is the shared state: its current path, source colour, font and line settings carry over
 * between calls unless a save and restore brackets them, and the path carries over even then. Text
 * is measured first, then placed and painted from those measurements.
 */
#include "tools/art/ui.h"

#include <algorithm>
#include <cmath>

namespace tov::art::ui {

// --- colour --------------------------------------------------------------------------------------

Rgb darker(Rgb c, double t) { return mix(c, hex(0x0E141C), t); }
Rgb lighter(Rgb c, double t) { return mix(c, kWhite, t); }
Rgb greyed(Rgb c) {
    // The weights add up to 1, so a neutral grey keeps its own value here. The colour is lost at
    // this step, and the mix that follows gives the grey a slight blue cast.
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return mix(Rgb{l, l, l}, hex(0x8C99A8), 0.35);
}
// The lip is derived from the face, so a button needs only one colour to get a matching darker
// edge.
Tone tone(Rgb face) { return {face, darker(face, 0.38)}; }

// --- shapes ----------------------------------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limiting the radius to half the shorter side keeps neighbouring corner arcs from crossing; a
    // 40 by 20 box asked for radius 15 gets 10 and becomes a pill. The path is added to the
    // current one, not painted, and starts its own subpath so no stray line runs in from an
    // earlier point.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Walks ten corners 36 degrees apart, even ones at the outer radius and odd ones at the inner.
// Since y grows downwards, starting at -90 degrees puts the first tip straight up when turn is 0.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / 5;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

// Paints from back to front: optional shadow, flat gold, lighter facets, then the ink outline. The
// shape is rebuilt before each layer because fill, clip and stroke all consume the path. Line
// width, join and colour stay changed on the context afterwards.
void goldStar(cairo_t* cr, double cx, double cy, double r, double turn, double outline, bool shadow) {
    const double inner = r * 0.48;
    auto shape = [&] { starPath(cr, cx, cy, r, inner, turn); };
    if (shadow) softShadow(cr, shape, 0, outline * 0.6, outline * 0.6, 0.4);
    shape();
    setColour(cr, hex(0xFFC21A));
    cairo_fill(cr);
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    for (int p = 0; p < 5; ++p) {
        // The angle a points at a tip and b at the notch 36 degrees before it, so the triangle
        // from the centre covers one half of that point. For the top tip with no turn, a is -90
        // and b is -126 degrees, which is the left half.
        const double a = -kPi / 2 + turn + p * 2 * kPi / 5, b = a - kPi / 5;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(b) * inner, cy + std::sin(b) * inner);
        cairo_close_path(cr);
    }
    setColour(cr, hex(0xFFE680));
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline comes after the restore, because the clip would cut off the half of the stroke
    // that lies outside the star.
    shape();
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, colour::ink);
    cairo_stroke(cr);
}

// Strokes all the shapes before filling any, so fills cover the strokes inside the joined
// silhouette and overlapping parts read as one object. Only the outer half of a stroke stays
// visible: a width of 2.6 shows as 1.3. The shapes run twice and must build the same path both
// times.
void inked(cairo_t* cr, const std::vector<std::function<void()>>& shapes, const Ink& ink) {
    cairo_save(cr);
    // A translucent ink is drawn opaque into a group and faded once as a whole; fading the
    // separate strokes and fills would let the overlaps show through.
    if (ink.alpha < 1) cairo_push_group(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, ink.width);
    setColour(cr, ink.outline);
    for (const auto& s : shapes) {
        cairo_new_path(cr);
        s();
        cairo_stroke(cr);
    }
    setColour(cr, ink.fill);
    for (const auto& s : shapes) {
        cairo_new_path(cr);
        s();
        cairo_fill(cr);
    }
    if (ink.alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, ink.alpha);
    }
    cairo_restore(cr);
}

void inkedLines(cairo_t* cr, const std::vector<std::function<void()>>& lines, double line, const Ink& ink) {
    cairo_save(cr);
    if (ink.alpha < 1) cairo_push_group(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, line + ink.width);
    setColour(cr, ink.outline);
    for (const auto& l : lines) {
        cairo_new_path(cr);
        l();
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, line);
    setColour(cr, ink.fill);
    for (const auto& l : lines) {
        cairo_new_path(cr);
        l();
        cairo_stroke(cr);
    }
    if (ink.alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, ink.alpha);
    }
    cairo_restore(cr);
}

// Fakes a blur by stacking three flat layers, grown by the full spread, 55 percent of it and
// nothing. With alpha 0.35 a layer has about 0.117, so the outermost rim is that faint while the
// three fills together reach about 0.31 in the middle. The offset is a translation, so the shape
// must draw in the current user space.
void softShadow(cairo_t* cr, const std::function<void()>& shape, double dx, double dy, double spread, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (double grow : {spread, spread * 0.55, 0.0}) {
        cairo_new_path(cr);
        shape();
        setColour(cr, colour::ink, alpha / 3);
        cairo_fill_preserve(cr);
        if (grow > 0) {
            // A stroke is centred on the edge, so twice the growth is needed to reach that far
            // outside.
            cairo_set_line_width(cr, 2 * grow);
            cairo_stroke(cr);
        }
        // The last layer has no stroke to consume the preserved path. Without this the shape would
        // leak into whatever the caller draws next.
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// --- lettering ----------------------------------------------------------------------------------

double fontSizeForCaps(cairo_t* cr, double capHeight) {
    // Measures a capital H at size 100 and scales in proportion: if it is 70 high, capitals of 35
    // need size 50. The context is left with the font at 100, so callers must set their own size
    // before measuring or drawing.
    useGameFont(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    return 100 * capHeight / e.height;
}

namespace {

// The outcome of fitting a string to a width: the font size, the horizontal scale still to be
// applied when drawing, and the capital height really reached, which is below the requested one if
// the font had to shrink.
struct Fitted {
    double size, squeeze, cap;
    cairo_text_extents_t e;  // at size, unsqueezed
};

// Narrows the letters first, down to 88 percent, and shrinks the font only for what is still too
// wide. With room for 100, a width of 110 is just squeezed by 0.91; a width of 200 gets squeeze
// 0.88, giving 176, and then a font scaled by 100/176.
Fitted fit(cairo_t* cr, const std::string& s, double capHeight, double maxWidth, double outline) {
    Fitted f{fontSizeForCaps(cr, capHeight), 1, capHeight, {}};
    useGameFont(cr, f.size);
    cairo_text_extents(cr, s.c_str(), &f.e);
    // A stroke adds half its width at either end, so one full outline width is taken off the room.
    // The floor of 1 keeps the scale factors positive when the outline is wider than the space.
    const double room = std::max(1.0, maxWidth - outline);
    if (f.e.width > room) {
        f.squeeze = std::max(0.88, room / f.e.width);
        if (f.e.width * f.squeeze > room) {
            const double k = room / (f.e.width * f.squeeze);
            f.size *= k;
            f.cap *= k;
            useGameFont(cr, f.size);
            // Measured again because placeText centres with these extents, and they must belong to
            // the final size.
            cairo_text_extents(cr, s.c_str(), &f.e);
        }
    }
    return f;
}

// Layers the lettering from back to front as shadow, outer ring, outline and face. The path
// callable runs again for the layers, so it must clear the old path itself, as the one in
// placeText does.
void paintLettering(cairo_t* cr, const std::function<void()>& path, const Lettering& st) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The shadow is as wide as the widest stroke, so it falls from the whole outlined word and not
    // just from the letter faces.
    const double widest = std::max(st.outlineWidth, st.outerWidth);
    if (st.shadowDrop > 0 && st.shadowAlpha > 0) {
        cairo_save(cr);
        cairo_translate(cr, 0, st.shadowDrop);
        path();
        setColour(cr, colour::ink, st.shadowAlpha);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, widest);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (st.outerWidth > 0) {
        path();
        cairo_set_line_width(cr, st.outerWidth);
        setColour(cr, st.outer);
        cairo_stroke(cr);
    }
    path();
    cairo_set_line_width(cr, st.outlineWidth);
    setColour(cr, st.outline, 0.92);
    // The path is kept for the face, which then covers the inner half of the stroke so the outline
    // does not thin the letters.
    cairo_stroke_preserve(cr);
    setColour(cr, st.face);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Centres the ink of the string on cx, not its advance width, and sets it on the baseline.
void placeText(cairo_t* cr, const std::string& s, const Fitted& f, double cx, double baseline, const Lettering& st) {
    paintLettering(
        cr,
        [&] {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_translate(cr, cx, baseline);
            // The squeeze applies only while the path is built. It is undone before painting, so
            // the outline keeps an even width instead of getting thinner at the sides of the
            // letters.
            cairo_scale(cr, f.squeeze, 1);
            useGameFont(cr, f.size);
            // Cancels the left bearing and half the width. With a bearing of 2 and a width of 40
            // the pen starts at -22, so the ink runs from -20 to 20.
            cairo_move_to(cr, -f.e.x_bearing - f.e.width / 2, 0);
            cairo_text_path(cr, s.c_str());
            cairo_restore(cr);  // the path stays, in device space
        },
        st);
}

}  // namespace

void text(cairo_t* cr, const std::string& s, double cx, double baseline, double capHeight, double maxWidth,
          const Lettering& style) {
    const Fitted f = fit(cr, s, capHeight, maxWidth, std::max(style.outlineWidth, style.outerWidth));
    placeText(cr, s, f, cx, baseline, style);
}

void textCentred(cairo_t* cr, const std::string& s, double cx, double cy, double capHeight, double maxWidth,
                 const Lettering& style) {
    const Fitted f = fit(cr, s, capHeight, maxWidth, std::max(style.outlineWidth, style.outerWidth));
    // Capitals rise from the baseline, so it sits half a capital height below the centre: cy 100
    // and a height of 30 give 115, with letters from 85 to 115. The fitted height is used so that
    // shrunken text stays centred too.
    placeText(cr, s, f, cx, cy + f.cap / 2, style);
}

void textRight(cairo_t* cr, const std::string& s, double right, double baseline, double capHeight, double maxWidth,
               const Lettering& style) {
    const double outline = std::max(style.outlineWidth, style.outerWidth);
    const Fitted f = fit(cr, s, capHeight, maxWidth, outline);
    // Works back from the right edge to the centre placeText expects, so that the outer edge of
    // the outline, not of the letters, ends at that position.
    placeText(cr, s, f, right - outline / 2 - f.e.width * f.squeeze / 2, baseline, style);
}

// Gives the ink width with no outline, squeeze or width limit, and leaves the font set to the size
// it measured.
double textWidth(cairo_t* cr, const std::string& s, double capHeight) {
    useGameFont(cr, fontSizeForCaps(cr, capHeight));
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.width;
}

// --- buttons -------------------------------------------------------------------------------------

Ink iconInk(Look look, double scale) {
    // Locked is tested first, so a look that is both locked and pressed takes the locked colours.
    // A look that is neither keeps the default colours of Ink.
    Ink ink;
    ink.width = 2.6 * scale;
    if (locked(look)) {
        ink.fill = hex(0xE3E7EC);
        ink.outline = hex(0x4B5461);
    } else if (pressed(look)) {
        ink.fill = hex(0xE8EDF2);
    }
    return ink;
}

namespace {

// The two steps add up: locked swaps the whole tone for grey, and pressed then darkens whichever
// tone is left.
Tone lookTone(Tone t, Look look) {
    if (locked(look)) t = tone(tones::lockedGrey);
    if (pressed(look)) t = {darker(t.face, 0.14), darker(t.lip, 0.1)};
    return t;
}

}  // namespace

void roundButton(cairo_t* cr, double w, double h, Tone t0, Look look, const Content& content) {
    // The measurements are for a 64 pixel button and scale with u. At that size the unpressed face
    // is centred at 30 and the lip at 34; radius 26.5, shadow drop 1.2 and spread 1.8 then end at
    // 63.5, just inside the image.
    const double s = std::min(w, h), u = s / 64;
    const double cx = w / 2, top = h / 2 - 2 * u;  // the face's centre when not pressed
    const double r = 26.5 * u, depth = 4 * u, sink = pressed(look) ? 2 * u : 0;
    // Pressing moves only the face. The lip stays put, so 2 units of it show instead of 4 and the
    // button seems to sink.
    const double faceY = top + sink, lipY = top + depth;
    const Tone t = lookTone(t0, look);
    const double outline = 2.5 * u;

    auto lip = [&] { cairo_arc(cr, cx, lipY, r, 0, 2 * kPi); };
    softShadow(cr, lip, 0, pressed(look) ? 0.4 * u : 1.2 * u, pressed(look) ? 1.0 * u : 1.8 * u,
               pressed(look) ? 0.22 : 0.35);
    // Outline round the lip and the face together, then the lip, then the face.
    setColour(cr, colour::ink);
    // The outline is made of larger ink discs under smaller coloured ones, which leaves a ring of
    // the full outline width around the two. Both ink discs must come before the lip and the face,
    // or the face's ink would cover the lip's colour.
    cairo_arc(cr, cx, lipY, r + outline / 2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, cx, faceY, r + outline / 2, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, t.lip);
    cairo_arc(cr, cx, lipY, r - outline / 2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, faceY, r - outline / 2, 0, 2 * kPi);
    cairo_clip(cr);
    setColour(cr, pressed(look) ? t.face : lighter(t.face, 0.3));
    cairo_paint(cr);
    // This disc sits a little lower than the clipped face, so a thin crescent of the lighter
    // colour stays visible at the top. A pressed face has the same colour beneath, so its
    // highlight vanishes.
    cairo_arc(cr, cx, faceY + r * 0.1, r * 0.98, 0, 2 * kPi);
    setColour(cr, t.face);
    cairo_fill(cr);
    cairo_restore(cr);

    // The content gets the sunken centre and so moves with the face. An empty callback leaves the
    // button blank, and the padlock goes on last to stay on top.
    if (content) content(cr, {cx, faceY, 2 * r, 2 * r, look});
    if (locked(look)) padlock(cr, cx + r * 0.6, faceY + r * 0.58, r * 0.8);
}

void plateButton(cairo_t* cr, double w, double h, double radius, Tone t0, Look look, const Content& content,
                 bool lockBadge) {
    // The shorter side counts for at most 96, so outline and depth stop growing on big plates: 300
    // by 200 gives u 1.5 and an outline of 3.75.
    const double u = std::min({w, h, 96.0}) / 64;
    const double outline = 2.5 * u, depth = 4 * u, sink = pressed(look) ? 2 * u : 0;
    const double margin = outline / 2 + 1.5 * u;
    // The depth is taken off the face height because the lip is the same shape moved down by it.
    // At height 64 the margin is 2.75 and the face 54.5, so the lip ends at 61.25, one margin
    // above the bottom.
    const double x = margin, fw = w - 2 * margin, fh = h - 2 * margin - depth;
    const double faceY = margin + sink, lipY = margin + depth;
    const Tone t = lookTone(t0, look);

    auto lip = [&] { roundedRect(cr, x, lipY, fw, fh, radius); };
    softShadow(cr, lip, 0, pressed(look) ? 0.3 * u : 1.0 * u, pressed(look) ? 0.8 * u : 1.4 * u,
               pressed(look) ? 0.22 : 0.35);
    setColour(cr, colour::ink);
    // The radius grows and shrinks with the inset here and below, which keeps the corners
    // concentric and the ink equally thick around them.
    roundedRect(cr, x - outline / 2, lipY - outline / 2, fw + outline, fh + outline, radius + outline / 2);
    cairo_fill(cr);
    roundedRect(cr, x - outline / 2, faceY - outline / 2, fw + outline, fh + outline, radius + outline / 2);
    cairo_fill(cr);
    setColour(cr, t.lip);
    roundedRect(cr, x + outline / 2, lipY + outline / 2, fw - outline, fh - outline, radius - outline / 2);
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, x + outline / 2, faceY + outline / 2, fw - outline, fh - outline, radius - outline / 2);
    cairo_clip(cr);
    setColour(cr, pressed(look) ? t.face : lighter(t.face, 0.3));
    cairo_paint(cr);
    // Lowering the face colour by 2.5 units inside the clip leaves a light strip along the top
    // edge. The sides overshoot and are trimmed by the clip.
    roundedRect(cr, x, faceY + outline / 2 + 2.5 * u, fw, fh, radius);
    setColour(cr, t.face);
    cairo_fill(cr);
    cairo_restore(cr);

    if (content) content(cr, {w / 2, faceY + fh / 2, fw, fh, look});
    if (locked(look) && lockBadge) {
        // Low plates limit the badge to 62 percent of the face height. Its centre is 0.45 of its
        // size in from the right, so it sticks out past the face by a twentieth of its size.
        const double size = std::min(fh * 0.62, 30 * u);
        padlock(cr, x + fw - size * 0.45, faceY + fh - size * 0.42, size);
    }
}

void padlock(cairo_t* cr, double cx, double cy, double size) {
    // The drawing is laid out on a disc 40 units across, so size is the diameter of the whole
    // badge, ink rim included.
    const double k = size / 40;
    cairo_arc(cr, cx, cy, 20 * k, 0, 2 * kPi);
    setColour(cr, colour::ink);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 17.5 * k, 0, 2 * kPi);
    setColour(cr, hex(0x3B4654));
    cairo_fill(cr);
    // The shackle, then the body over it.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 3 * k, 6.2 * k, kPi, 2 * kPi);
    cairo_set_line_width(cr, 3.2 * k);
    setColour(cr, hex(0xFFD23F));
    cairo_stroke(cr);
    // Filled with the yellow still set from the shackle, whose lower ends it covers.
    roundedRect(cr, cx - 9.5 * k, cy - 3.5 * k, 19 * k, 14.5 * k, 2.6 * k);
    cairo_fill(cr);
    // The round hole and the slot below it share one path. Both run clockwise on screen, so under
    // cairo's default winding rule their overlap is filled instead of cut out.
    cairo_arc(cr, cx, cy + 2.2 * k, 2.2 * k, 0, 2 * kPi);
    cairo_move_to(cr, cx - 1.1 * k, cy + 2.5 * k);
    cairo_line_to(cr, cx + 1.1 * k, cy + 2.5 * k);
    cairo_line_to(cr, cx + 1.4 * k, cy + 7.5 * k);
    cairo_line_to(cr, cx - 1.4 * k, cy + 7.5 * k);
    cairo_close_path(cr);
    setColour(cr, hex(0x5A4300));
    cairo_fill(cr);
}

// --- icons ---------------------------------------------------------------------------------------

namespace {

// An arrowed ring from angle a0 to a1 (radians, clockwise on screen when a1 > a0) with the head at a1.
void ringArrow(cairo_t* cr, double cx, double cy, double inner, double outer, double a0, double a1, double head) {
    // The direction has to select the cairo call, because cairo_arc raises an end angle that is
    // below the start. From 75 to -172 degrees it would sweep 113 degrees clockwise instead of 247
    // the other way.
    const bool cw = a1 > a0;
    const double mid = (inner + outer) / 2, half = (outer - inner) / 2;
    cairo_new_sub_path(cr);
    if (cw) {
        cairo_arc(cr, cx, cy, outer, a0, a1);
        cairo_arc_negative(cr, cx, cy, inner, a1, a0);
    } else {
        cairo_arc_negative(cr, cx, cy, outer, a0, a1);
        cairo_arc(cr, cx, cy, inner, a1, a0);
    }
    cairo_close_path(cr);
    // The head: a triangle across the end of the ring, pointing along it.
    const double px = std::cos(a1), py = std::sin(a1);
    // The direction of travel at the end of the ring: the radial unit vector turned by a quarter,
    // with its sign following the sweep. The head's tip lies this way, and its base runs along the
    // radius, past both edges of the band.
    const double tx = cw ? -py : py, ty = cw ? px : -px;
    const double bx = cx + px * mid, by = cy + py * mid;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, bx + px * (half + head * 0.55), by + py * (half + head * 0.55));
    cairo_line_to(cr, bx + tx * head, by + ty * head);
    cairo_line_to(cr, bx - px * (half + head * 0.55), by - py * (half + head * 0.55));
    cairo_close_path(cr);
}

// Converts degrees to radians in the variable itself, so it must run exactly once per angle; 235
// becomes about 4.10.
void deg(double& a) { a = a * kPi / 180; }

}  // namespace

void icon(cairo_t* cr, Icon which, double cx, double cy, double s, const Ink& ink) {
    // Icons are laid out in a box 100 units wide with the origin at its centre. Positions and
    // sizes scale with k, but the ink width is used as given, so the caller must have scaled it
    // already.
    const double k = s / 100;
    auto X = [&](double v) { return cx + v * k; };
    auto Y = [&](double v) { return cy + v * k; };
    // This and the helpers below return callables because inked replays its shapes. They hold
    // copies of X and Y, which refer to locals of this function, so they must not outlive the
    // call.
    auto poly = [&](std::vector<std::pair<double, double>> pts) {
        return [=] {
            cairo_new_sub_path(cr);
            for (auto [x, y] : pts) cairo_line_to(cr, X(x), Y(y));
            cairo_close_path(cr);
        };
    };
    auto circle = [&](double x, double y, double r) {
        return [=] {
            cairo_new_sub_path(cr);
            cairo_arc(cr, X(x), Y(y), r * k, 0, 2 * kPi);
        };
    };
    auto rrect = [&](double x, double y, double w, double h, double r) {
        return [=] { roundedRect(cr, X(x), Y(y), w * k, h * k, r * k); };
    };
    auto line = [&](double x0, double y0, double x1, double y1) {
        return [=] {
            cairo_move_to(cr, X(x0), Y(y0));
            cairo_line_to(cr, X(x1), Y(y1));
        };
    };
    auto letters = [&](const std::string& t, double capHeight, double dx) {
        Lettering st;
        st.face = ink.fill;
        st.outline = ink.outline;
        st.outlineWidth = ink.width;
        // With no drop, paintLettering skips the shadow, which leaves letter icons with the same
        // flat look as the drawn ones.
        st.shadowDrop = 0;
        textCentred(cr, t, X(dx), cy, capHeight * k, s, st);
    };
    const Ink red{tones::red, ink.outline, ink.width, ink.alpha};

    switch (which) {
        case Icon::pause:
            inked(cr, {rrect(-27, -30, 19, 60, 4), rrect(8, -30, 19, 60, 4)}, ink);
            return;
        case Icon::play:
            inked(cr, {poly({{-20, -32}, {33, 0}, {-20, 32}})}, ink);
            return;
        case Icon::back:
            inked(cr, {poly({{-36, 0}, {-4, -31}, {-4, -13}, {32, -13}, {32, 13}, {-4, 13}, {-4, 31}})}, ink);
            return;
        case Icon::next:
            inked(cr, {poly({{36, 0}, {4, -31}, {4, -13}, {-32, -13}, {-32, 13}, {4, 13}, {4, 31}})}, ink);
            return;
        case Icon::nextDouble:
            inked(cr, {poly({{-34, -28}, {-6, 0}, {-34, 28}, {-20, 28}, {8, 0}, {-20, -28}}),
                       poly({{-4, -28}, {24, 0}, {-4, 28}, {10, 28}, {38, 0}, {10, -28}})},
                  ink);
            return;
        case Icon::grid: {
            std::vector<std::function<void()>> cells;
            // Cells of 19 at steps of 24 leave gaps of 5; the three columns span -34 to 33 and the
            // two rows -22 to 21, close to centred.
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 3; ++col) cells.push_back(rrect(-34 + col * 24, -22 + row * 24, 19, 19, 4));
            inked(cr, cells, ink);
            return;
        }
        case Icon::replay: {
            double a0 = -50, a1 = 235;
            deg(a0), deg(a1);
            inked(cr, {[&] { ringArrow(cr, X(2), Y(4), 20 * k, 36 * k, a0, a1, 21 * k); }}, ink);
            return;
        }
        case Icon::undo: {
            // The end angle is below the start, so the arrow turns counterclockwise, opposite to
            // replay.
            double a0 = 75, a1 = -172;
            deg(a0), deg(a1);
            inked(cr, {[&] { ringArrow(cr, X(8), Y(2), 18 * k, 34 * k, a0, a1, 21 * k); }}, ink);
            return;
        }
        case Icon::soundOn:
        case Icon::soundOff: {
            // The speaker moves left to make room for its marks. At -10 it spans -34 to 0, and the
            // outer wave, centred at 2 with radius 29, reaches 31 before its line width.
            const double dx = which == Icon::soundOn ? -10 : -12;
            inked(cr, {poly({{dx - 24, -12}, {dx - 8, -12}, {dx + 10, -30}, {dx + 10, 30}, {dx - 8, 12}, {dx - 24, 12}})},
                  ink);
            if (which == Icon::soundOn) {
                inkedLines(cr,
                           {[&] { cairo_arc(cr, X(dx + 12), Y(0), 15 * k, -kPi / 4, kPi / 4); },
                            [&] { cairo_arc(cr, X(dx + 12), Y(0), 29 * k, -kPi / 3.4, kPi / 3.4); }},
                           7 * k, ink);
            } else {
                inkedLines(cr, {line(12, -12, 36, 12), line(12, 12, 36, -12)}, 8 * k, red);
            }
            return;
        }
        case Icon::musicOn:
        case Icon::musicOff: {
            auto head = [&](double x, double y) {
                return [=] {
                    // The tilt and flattening shape only the path of the note head. Restoring
                    // before inked strokes it keeps the outline evenly thick.
                    cairo_save(cr);
                    cairo_translate(cr, X(x), Y(y));
                    cairo_rotate(cr, -0.35);
                    cairo_scale(cr, 1, 0.74);
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 0, 0, 11.5 * k, 0, 2 * kPi);
                    cairo_restore(cr);
                };
            };
            // The pieces overlap on purpose, since inked merges heads, stems and beam into one
            // outlined note.
            inked(cr,
                  {head(-18, 22), head(20, 14), rrect(-12, -26, 7, 49, 2), rrect(26, -34, 7, 49, 2),
                   poly({{-12, -26}, {33, -34}, {33, -20}, {-12, -12}})},
                  ink);
            if (which == Icon::musicOff) inkedLines(cr, {line(-36, -36, 38, 38)}, 8 * k, red);
            return;
        }
        case Icon::trophy: {
            auto bowl = [&] {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, X(-26), Y(-34));
                cairo_line_to(cr, X(26), Y(-34));
                cairo_curve_to(cr, X(26), Y(-6), X(16), Y(4), X(6), Y(7));
                cairo_line_to(cr, X(6), Y(16));
                cairo_line_to(cr, X(17), Y(22));
                cairo_line_to(cr, X(17), Y(32));
                cairo_line_to(cr, X(-17), Y(32));
                cairo_line_to(cr, X(-17), Y(22));
                cairo_line_to(cr, X(-6), Y(16));
                cairo_line_to(cr, X(-6), Y(7));
                cairo_curve_to(cr, X(-16), Y(4), X(-26), Y(-6), X(-26), Y(-34));
                cairo_close_path(cr);
            };
            auto handle = [&](double side) {
                return [=] {
                    cairo_new_sub_path(cr);
                    // Both sides trace the outer arc away from the cup and come back along the
                    // inner one, giving half a ring. The arc directions are mirrored so that the
                    // ring bulges outwards on either side.
                    if (side < 0) {
                        cairo_arc(cr, X(-26), Y(-20), 13 * k, kPi / 2, 3 * kPi / 2);
                        cairo_arc_negative(cr, X(-26), Y(-20), 6.5 * k, 3 * kPi / 2, kPi / 2);
                    } else {
                        cairo_arc_negative(cr, X(26), Y(-20), 13 * k, kPi / 2, -kPi / 2);
                        cairo_arc(cr, X(26), Y(-20), 6.5 * k, -kPi / 2, kPi / 2);
                    }
                    cairo_close_path(cr);
                };
            };
            inked(cr, {handle(-1), handle(1), bowl}, ink);
            return;
        }
        case Icon::globe: {
            inked(cr, {circle(0, 0, 32)}, ink);
            // The lines overshoot the disc, running to 34 against a radius of 32, and the clip
            // trims them to its edge.
            cairo_save(cr);
            cairo_arc(cr, X(0), Y(0), 32 * k, 0, 2 * kPi);
            cairo_clip(cr);
            setColour(cr, ink.outline);
            cairo_set_line_width(cr, 4 * k);
            cairo_save(cr);
            cairo_translate(cr, X(0), Y(0));
            cairo_scale(cr, 0.45, 1);
            cairo_arc(cr, 0, 0, 32 * k, 0, 2 * kPi);
            // The scale that turns the circle into a narrow ellipse is dropped before the stroke,
            // or the line would be thinner at the sides.
            cairo_restore(cr);
            cairo_stroke(cr);
            for (double y : {-16.0, 0.0, 16.0}) {
                cairo_move_to(cr, X(-34), Y(y));
                cairo_line_to(cr, X(34), Y(y));
            }
            cairo_move_to(cr, X(0), Y(-34));
            cairo_line_to(cr, X(0), Y(34));
            cairo_stroke(cr);
            cairo_restore(cr);
            return;
        }
        case Icon::info:
            inked(cr, {circle(0, -24, 8), rrect(-8, -10, 16, 42, 3), rrect(-14, -10, 14, 9, 2), rrect(-14, 24, 28, 9, 2)},
                  ink);
            return;
        case Icon::crosshair:
            inkedLines(cr,
                       {[&] { cairo_arc(cr, X(0), Y(0), 24 * k, 0, 2 * kPi); }, line(0, -38, 0, -14),
                        line(0, 14, 0, 38), line(-38, 0, -14, 0), line(14, 0, 38, 0)},
                       7 * k, ink);
            inked(cr, {circle(0, 0, 5.5)}, ink);
            return;
        case Icon::bolt:
            inked(cr, {poly({{12, -40}, {-22, 6}, {-3, 6}, {-12, 40}, {24, -10}, {5, -10}, {17, -40}})}, ink);
            return;
        case Icon::home:
            // The doorway is a notch in the outline of the house, not a painted shape, so the
            // background shows through it.
            inked(cr,
                  {poly({{0, -34}, {37, -1}, {26, -1}, {26, 31}, {8, 31}, {8, 11}, {-8, 11}, {-8, 31}, {-26, 31},
                         {-26, -1}, {-37, -1}})},
                  ink);
            return;
        case Icon::letterF:
            letters("F", 58, 0);
            return;
        case Icon::letterG:
            letters("G+", 50, 0);
            return;
        case Icon::bird: {
            auto body = [&] {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, X(-38), Y(-4));
                cairo_curve_to(cr, X(-26), Y(6), X(-14), Y(8), X(-6), Y(8));
                cairo_curve_to(cr, X(-22), Y(14), X(-30), Y(14), X(-36), Y(12));
                cairo_curve_to(cr, X(-22), Y(28), X(6), Y(32), X(20), Y(10));
                cairo_curve_to(cr, X(30), Y(-4), X(30), Y(-14), X(30), Y(-18));
                cairo_line_to(cr, X(40), Y(-26));
                cairo_line_to(cr, X(29), Y(-25));
                cairo_curve_to(cr, X(22), Y(-36), X(6), Y(-36), X(4), Y(-20));
                cairo_curve_to(cr, X(-10), Y(-20), X(-26), Y(-24), X(-36), Y(-34));
                cairo_curve_to(cr, X(-40), Y(-24), X(-36), Y(-14), X(-30), Y(-10));
                cairo_curve_to(cr, X(-34), Y(-8), X(-36), Y(-6), X(-38), Y(-4));
                cairo_close_path(cr);
            };
            inked(cr, {body}, ink);
            return;
        }
        case Icon::star:
            // A star's lower tips reach less far than its top one, so the centre is moved down by
            // 3: the top is then at -35 and the lower tips near 34.
            inked(cr, {[&] { starPath(cr, X(0), Y(3), 38 * k, 16 * k); }}, ink);
            return;
        case Icon::megaBall: {
            // A ball with a burst of light at its shoulder.
            inked(cr, {circle(-6, 6, 27)}, ink);
            setColour(cr, ink.outline, 0.35);
            for (auto [x, y] : {std::pair{-14.0, 0.0}, {0.0, -2.0}, {-8.0, 14.0}, {6.0, 12.0}, {-18.0, 14.0}, {8.0, 24.0}}) {
                cairo_arc(cr, X(x), Y(y), 3.2 * k, 0, 2 * kPi);
                cairo_fill(cr);
            }
            auto sparkle = [&] {
                const double sx = X(22), sy = Y(-22), a = 20 * k, b = 4 * k;
                cairo_new_sub_path(cr);
                cairo_move_to(cr, sx, sy - a);
                // Both control points sit at the same spot near the centre, which pulls the edges
                // inwards into a slim four-pointed sparkle.
                cairo_curve_to(cr, sx + b, sy - b, sx + b, sy - b, sx + a, sy);
                cairo_curve_to(cr, sx + b, sy + b, sx + b, sy + b, sx, sy + a);
                cairo_curve_to(cr, sx - b, sy + b, sx - b, sy + b, sx - a, sy);
                cairo_curve_to(cr, sx - b, sy - b, sx - b, sy - b, sx, sy - a);
                cairo_close_path(cr);
            };
            inked(cr, {sparkle}, Ink{hex(0xFFF3B0), ink.outline, ink.width, ink.alpha});
            return;
        }
        case Icon::share:
            inkedLines(cr, {line(-20, 0, 18, -20), line(-20, 0, 18, 22)}, 6 * k, ink);
            // The discs come after the lines so that they cover the line ends.
            inked(cr, {circle(-20, 0, 12), circle(18, -20, 12), circle(18, 22, 12)}, ink);
            return;
    }
}

// --- cups ----------------------------------------------------------------------------------------

const Cup& cup(int number) {
    // Rows hold the number, main, deep and accent colours, and must stay in number order because
    // the lookup goes by position. The table is static, so the returned reference remains valid
    // after the call.
    static const Cup cups[12] = {
        {1, hex(0x4CBF4A), hex(0x2B7D33), hex(0xFFE45C)},
        {2, hex(0xFF7A1A), hex(0xAE470B), hex(0xFFE066)},
        {3, hex(0xF2559E), hex(0xA02F69), hex(0x8BE8FF)},
        {4, hex(0x9462E8), hex(0x5A37A3), hex(0xFFCF5C)},
        {5, hex(0x1FA9DA), hex(0x136C94), hex(0xFFE066)},
        {6, hex(0xF7C234), hex(0xAD810C), hex(0x3ED0E0)},
        {7, hex(0xE0434F), hex(0x93222C), hex(0xFFE066)},
        {8, hex(0x3C6FE0), hex(0x20439A), hex(0xFFD23F)},
        {9, hex(0x8CC63F), hex(0x557F1F), hex(0xFFFFFF)},
        {10, hex(0xFFA41B), hex(0xA9630A), hex(0xFFF2B0)},
        {11, hex(0x16A89A), hex(0x0D6B62), hex(0xFFD23F)},
        {12, hex(0xB7773C), hex(0x74461C), hex(0xFFE7A8)},
    };
    // Numbers start at 1 and map to the index below, so 12 reads the last row. Anything outside
    // the range throws before the array is touched.
    if (number < 1 || number > 12) throw ArtError("there is no cup " + std::to_string(number));
    return cups[number - 1];
}

void cupBadge(cairo_t* cr, double cx, double cy, double r, const Cup& c, bool greyedOut, bool onFace) {
    // Being greyed out takes priority over onFace. On a face the rosette takes the accent colour
    // and its ring turns white, so the cup's main colour is not used at all.
    const Rgb main = greyedOut ? greyed(c.main) : onFace ? c.accent : c.main;
    const Rgb deep = greyedOut ? greyed(c.deep) : c.deep;
    const Rgb accent = greyedOut ? hex(0xD3D8DE) : onFace ? kWhite : c.accent;
    // A radius of 50 gives k 1. The ribbon tails reach 54 units below the centre plus their
    // outline, so the badge extends past r at the bottom.
    const double k = r / 50;
    const double outline = 2.4 * k;

    // Two ribbon tails behind the rosette.
    auto tail = [&](double side) {
        // The side is -1 or 1 and mirrors the horizontal offsets, so one set of points serves both
        // tails.
        return [=] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx + side * 8 * k, cy + 10 * k);
            cairo_line_to(cr, cx + side * 34 * k, cy + 22 * k);
            cairo_line_to(cr, cx + side * 30 * k, cy + 52 * k);
            cairo_line_to(cr, cx + side * 20 * k, cy + 44 * k);
            cairo_line_to(cr, cx + side * 10 * k, cy + 54 * k);
            cairo_line_to(cr, cx + side * 0 * k, cy + 20 * k);
            cairo_close_path(cr);
        };
    };
    inked(cr, {tail(-1), tail(1)}, Ink{deep, colour::ink, outline, 1});
    // The scalloped rosette.
    auto rosette = [&] {
        cairo_new_sub_path(cr);
        const int bumps = 16;
        // Four steps per bump make the cosine run 1, 0, -1, 0, so at k 1 the radius cycles through
        // 43.2, 40, 36.8 and 40. Changing the step count without care could miss the peaks and
        // flatten the scallops.
        for (int i = 0; i <= bumps * 4; ++i) {
            const double a = i * 2 * kPi / (bumps * 4);
            const double rr = 40 * k + 3.2 * k * std::cos(a * bumps);
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        cairo_close_path(cr);
    };
    // Drawn after the tails, so the rosette's shadow falls on them as well.
    softShadow(cr, rosette, 0, 1.5 * k, 2 * k, 0.35);
    inked(cr, {rosette}, Ink{main, colour::ink, outline, 1});
    cairo_arc(cr, cx, cy, 31 * k, 0, 2 * kPi);
    setColour(cr, accent);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 27 * k, 0, 2 * kPi);
    setColour(cr, deep);
    cairo_fill(cr);
    // A light crescent across the top of the disc.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, 27 * k, 0, 2 * kPi);
    cairo_clip(cr);
    // This circle's lower edge passes through the badge's centre, so the faint white stays in the
    // upper half of the disc.
    cairo_arc(cr, cx, cy - 30 * k, 30 * k, 0, 2 * kPi);
    setColour(cr, kWhite, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);

    Lettering st;
    st.outlineWidth = 3.2 * k;
    st.shadowDrop = 1.4 * k;
    // The width limit of 46 keeps the number inside the inner disc, which is 54 across; a wider
    // number is squeezed or shrunk by fit.
    textCentred(cr, std::to_string(c.number), cx, cy + 1 * k, 30 * k, 46 * k, st);
}

std::function<void(cairo_t*, double, double)> iconButton(Rgb face, Icon which, Look look) {
    // Everything is captured by value, so the returned painter can be kept and run later on a
    // context and size of the caller's choosing.
    return [=](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, tone(face), look, [which](cairo_t* cr, const Face& f) {
            // A round face is 53 units wide on a 64 pixel button, so dividing by 53 recovers the
            // button's own scale. At 64 pixels the icon is about 33 wide with an ink width of 2.6.
            icon(cr, which, f.cx, f.cy, f.w * 0.62, iconInk(f.look, f.w / 53));
        });
    };
}

}  // namespace tov::art::ui
