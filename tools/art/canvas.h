#pragma once
// Drawing surfaces for the art tool: every image is one vector drawing rendered at the three
// resolutions the game loads ("name.png", "name@2x.png", "name@4x.png"), and the folder they go to.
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
    int width() const;
    int height() const;
    // The image as PNG file bytes. `what` names the image in messages.
    std::string png(const std::string& what) const;

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// The image folder. Writing is safe from several threads at once. A file whose bytes would not change
// is left alone, so its time stays and whatever is built from it is not redone.
class Output {
public:
    explicit Output(std::filesystem::path dir);

    // Writes `png` as the file unless the file already holds exactly these bytes; true if written.
    bool write(const std::string& fileName, const std::string& png);
    int filesWritten() const { return written_; }
    int filesUnchanged() const { return unchanged_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::atomic<int> written_ = 0, unchanged_ = 0;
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
