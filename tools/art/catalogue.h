#pragma once
// The drawings the art tool knows, by image name. Which of them are made, and at which size, is the
// image list's business (image_list.h); a drawing only knows how to fill the size it is given.
#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assets/sheet_data.h"

namespace tov::art {

// A drawing in units: the context is scaled so that the image is width x height units whatever the
// resolution. Most drawings work for any size; `fits` may refuse a size that the drawing cannot honour
// (an element picture must be the size of its fixtures, for instance) by throwing ArtError.
struct Drawing {
    std::function<void(cairo_t*, double width, double height)> draw;
    std::function<void(double width, double height)> fits;
    // Sprite sheets instead: their packing fixes the pixel size at each resolution, and they draw unscaled.
    std::function<std::pair<int, int>(int resolution)> sheetSize;
    std::function<void(cairo_t*, int resolution)> drawSheet;
    // What the drawing is made from besides the tool's own code (a course's fixtures, say): a new
    // value means the image must be drawn again.
    std::string inputs;
};

class Catalogue {
public:
    using Draw = std::function<void(cairo_t*, double width, double height)>;

    void add(const std::string& name, Draw draw);
    void add(const std::string& name, Drawing drawing);
    // A drawing made for one size, scaled to whatever size it is asked for.
    void addDesigned(const std::string& name, double width, double height, Draw draw);

    const Drawing* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Drawing> drawings_;
};

// A sprite sheet laid out by its data module (sheetAt(resolution)). Each frame is drawn whole, as its
// untrimmed frame in base units, and clipped to the rectangle the module stores for it; the drawing
// gets the frame's base name (as at resolution 1) and untrimmed size.
using SheetAt = const SheetModule& (*)(int resolution);
using FrameDrawing = std::function<void(cairo_t*, const std::string& frame, double width, double height)>;
Drawing spriteSheet(const std::string& name, SheetAt sheetAt, FrameDrawing drawFrame);

}  // namespace tov::art
