/*
 * Gives drawing code a cairo image surface, encodes the result as PNG bytes and stores them in a
 * folder under a name that carries the resolution. Drawing goes through a Canvas, whose context
 * holds on to any cairo error until png() checks it. The bytes then go to Output, which replaces a
 * file only when its content differs. The free functions set colours, trace and shape polygons,
 * select the font and supply repeatable random numbers.
 */
#include "tools/art/canvas.h"

#include "tools/art/png.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <system_error>

namespace tov::art {

std::string variantFileName(const std::string& name, int resolution) {
    switch (resolution) {
        case 1: return name + ".png";
        case 2: return name + "@2x.png";
        case 4: return name + "@4x.png";
    }
    throw ArtError("no image variant for resolution " + std::to_string(resolution));
}

Canvas::Canvas(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0)
        throw ArtError("bad image size " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    cr_ = cairo_create(surface_);
    // A context made on a failed surface carries the error too, so this one check covers both
    // calls above.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_status(cr_));
        // The destructor does not run when a constructor throws, so both handles are released
        // here.
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw ArtError("cannot make a " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
                       " image: " + why);
    }
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int Canvas::width() const { return cairo_image_surface_get_width(surface_); }
int Canvas::height() const { return cairo_image_surface_get_height(surface_); }

std::string Canvas::png(const std::string& what) const {
    // Cairo errors stick to the context and turn later calls into no-ops, so checking once here
    // catches a failure anywhere in the drawing.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw ArtError(what + ": drawing failed: " + cairo_status_to_string(cairo_status(cr_)));
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface_);
    return encodePng(cairo_image_surface_get_data(surface_), width(), height(),
                     cairo_image_surface_get_stride(surface_));
}

Output::Output(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec || !std::filesystem::is_directory(dir_))
        throw ArtError("cannot create the output folder " + dir_.string() + (ec ? ": " + ec.message() : ""));
}

bool Output::write(const std::string& fileName, const std::string& png) {
    const std::filesystem::path file = dir_ / fileName;
    {
        std::error_code ec;
        // A different size settles the matter without reading the old file. For a missing file, ec
        // is set and control falls through to the write.
        if (std::filesystem::file_size(file, ec) == png.size() && !ec) {
            std::ifstream in(file, std::ios::binary);
            std::string old(png.size(), '\0');
            if (in.read(old.data(), static_cast<std::streamsize>(old.size())) && old == png) {
                ++unchanged_;
                return false;
            }
        }
    }
    // Written beside the file and renamed over it, so that a reader never sees half an image.
    const std::filesystem::path part = file.string() + ".part";
    {
        // The block closes the stream before the rename, and the explicit flush reveals a failed
        // write while the finished file is still untouched.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!out.flush()) throw ArtError("cannot write " + part.string());
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) throw ArtError("cannot write " + file.string() + ": " + ec.message());
    ++written_;
    return true;
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    if (alpha >= 1) cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Adds to the current path without clearing or filling it, so several polygons can be gathered and
// then filled together.
void addPolygon(cairo_t* cr, const Polygon& p) {
    if (p.empty()) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
}

Polygon positivelyWound(Polygon p) {
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

// Moves each edge inwards by d, then intersects every moved edge with the one before it to get the
// new corners. For the square (0,0), (10,0), (10,10), (0,10) and d = 2, the last edge moves to x =
// 2 and the first to y = 2, which meet at (2,2).
Polygon inset(const Polygon& convex, double d) {
    const Polygon p = positivelyWound(convex);
    const size_t n = p.size();
    // Each edge as a line moved inwards.
    struct Line {
        double px, py, dx, dy;
    };
    std::vector<Line> lines;
    for (size_t i = 0; i < n; ++i) {
        const Point a = p[i], b = p[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Repeated points give an edge without direction, and dividing by its length would spoil
        // the result.
        if (len < 1e-9) continue;
        const double dx = (b.x - a.x) / len, dy = (b.y - a.y) / len;
        // With a positive signed area the inside lies at (-dy, dx) of every edge.
        lines.push_back({a.x - dy * d, a.y + dx * d, dx, dy});
    }
    Polygon out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& u = lines[(i + lines.size() - 1) % lines.size()];
        const Line& v = lines[i];
        // Cross product of two unit directions: near zero means parallel lines, for which the
        // division below would blow up.
        const double den = u.dx * v.dy - u.dy * v.dx;
        if (std::abs(den) < 1e-9) {  // a straight joint: keep the moved start point
            out.push_back({static_cast<float>(v.px), static_cast<float>(v.py)});
            continue;
        }
        const double t = ((v.px - u.px) * v.dy - (v.py - u.py) * v.dx) / den;
        out.push_back({static_cast<float>(u.px + u.dx * t), static_cast<float>(u.py + u.dy * t)});
    }
    // A piece thinner than 2 d collapses; then there is nothing left inside it.
    if (out.size() < 3 || signedArea(out) <= 0 || !isConvex(out)) return {};
    return out;
}

// Area-weighted centre by the shoelace sums. Since a is twice the signed area, the usual divisor
// of six areas becomes 3a, and its sign cancels for either winding. A square of side 2 at the
// origin gives a = 8 and cx = 24, hence x = 1.
Point centroid(const Polygon& p) {
    double a = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % p.size()];
        const double c = double(u.x) * v.y - double(v.x) * u.y;
        a += c;
        cx += (u.x + v.x) * c;
        cy += (u.y + v.y) * c;
    }
    // Without area there is nothing to divide by, so the first point stands in, or a default Point
    // for an empty polygon.
    if (std::abs(a) < 1e-9) return p.empty() ? Point{} : p[0];
    return {static_cast<float>(cx / (3 * a)), static_cast<float>(cy / (3 * a))};
}

// An empty polygon leaves the box inverted, with x0 above x1 and y0 above y1.
void bounds(const Polygon& p, double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = 1e30;
    x1 = y1 = -1e30;
    for (const Point& q : p) {
        x0 = std::min(x0, double(q.x));
        y0 = std::min(y0, double(q.y));
        x1 = std::max(x1, double(q.x));
        y1 = std::max(y1, double(q.y));
    }
}

void useGameFont(cairo_t* cr, double size) {
    // "Bebas Neue Regular" names the regular face alone; plain "Bebas Neue" lets fontconfig pick the
    // lighter Book face.
    cairo_select_font_face(cr, "Bebas Neue Regular", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // Checked once: fontconfig quietly offers a stand-in face for a font it does not have.
    static const std::string found = [cr] {
        // The font and options must already be set on cr, because this resolves the face that they
        // select.
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
        std::string family = "(none)";
        if (cairo_scaled_font_get_type(font) == CAIRO_FONT_TYPE_FT) {
            if (FT_Face face = cairo_ft_scaled_font_lock_face(font)) {
                // The names belong to the locked face, so they are copied before it is unlocked.
                family = std::string(face->family_name ? face->family_name : "") + " " +
                         (face->style_name ? face->style_name : "");
                cairo_ft_scaled_font_unlock_face(font);
            }
        }
        return family;
    }();
    // The lookup runs once per process, but this test runs on every call, so a missing font fails
    // each time.
    if (found != "Bebas Neue Regular")
        throw ArtError("the game font Bebas Neue Regular is not installed (fontconfig offers " + found + ")");
}

double Random::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift keeps the top 53 bits, which a double holds exactly. The divisor is 2^53, so the
    // largest result stays just below 1.
    return (z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace tov::art
