#pragma once
// Drawing surfaces for the art tool: every image is one vector drawing rendered at the three
// resolutions the game loads ("name.png", "name@2x.png", "name@4x.png").
#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "assets/sheet_data.h"
#include "courses/course_source.h"
#include "tools/art/palette.h"

namespace tov::art {

inline constexpr int kResolutions[] = {1, 2, 4};

class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "ball" at resolution 2 -> "ball@2x.png".
std::string variantFileName(const std::string& name, int resolution);

// A transparent ARGB image of a size in pixels, with its drawing context.
class Canvas {
public:
    Canvas(int pixelWidth, int pixelHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    void writePng(const std::filesystem::path& file) const;

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// The output folder and the images written into it. Images may be drawn from several threads at once.
class Output {
public:
    explicit Output(std::filesystem::path dir);

    // An image of width x height units; the drawing sees units (the context is already scaled).
    void image(const std::string& name, double width, double height, const std::function<void(cairo_t*)>& draw);
    // A sprite sheet whose frame rectangles are stored per resolution in pixels: the drawing gets the
    // resolution and an unscaled context.
    void sheet(const std::string& name, const std::function<std::pair<int, int>(int)>& pixelSize,
               const std::function<void(cairo_t*, int)>& draw);

    // A sprite sheet laid out by its data module (sheetAt(resolution)). Each frame is drawn whole, as
    // its untrimmed frame in base units, and clipped to the rectangle the module stores for it; the
    // drawing gets the frame's base name (as at resolution 1) and untrimmed size.
    using SheetAt = const SheetModule& (*)(int resolution);
    using FrameDrawing = std::function<void(cairo_t*, const std::string& frame, double width, double height)>;
    void spriteSheet(const std::string& name, SheetAt sheetAt, const FrameDrawing& drawFrame);

    int filesWritten() const { return files_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    void finish(const Canvas& canvas, const std::string& name, int resolution);

    std::filesystem::path dir_;
    std::atomic<int> files_ = 0;
};

// --- drawing helpers ---------------------------------------------------------------------------

void setColour(cairo_t* cr, Rgb c, double alpha = 1);
void addPolygon(cairo_t* cr, const Polygon& p);  // a closed subpath
// The polygon wound so that its signed area is positive: any number of polygons wound alike fill
// as one union under cairo's default (non-zero) fill rule.
Polygon positivelyWound(Polygon p);
// A convex polygon moved inwards by d on every side (smaller, never turned inside out).
Polygon inset(const Polygon& convex, double d);
Point centroid(const Polygon& p);
void bounds(const Polygon& p, double& x0, double& y0, double& x1, double& y1);

// The game font, Bebas Neue Regular, with unhinted outlines so that every resolution shows the same
// shapes. Fails when the font cannot be found rather than drawing in a stand-in face.
void useGameFont(cairo_t* cr, double size);

// A small, fixed pseudo-random sequence, so that the art comes out the same on every build.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double next();  // in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t state_;
};

}  // namespace tov::art
