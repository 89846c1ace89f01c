#pragma once
// Draws triangles, textures and text into a window or an offscreen picture. The display list
// speaks only to this interface; SDL stays behind it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/screen.h"

namespace eng {

struct Vertex {
    Vec2 p;  // pixels
    Color color;
    Vec2 uv;
};

struct TextureRef {
    int id = -1;
    int width = 0, height = 0;  // pixels
    int resolution = 1;         // the variant loaded: 1 (the base file), 2 ("@2x") or 4 ("@4x")
    bool valid() const { return id >= 0; }
};

struct FontFiles {
    std::string name;
    std::filesystem::path file;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The content-to-pixel transform and the density that picks "@2x" / "@4x" files.
    virtual const Affine& contentToPixels() const = 0;
    virtual float pixelsPerUnit() const = 0;

    // An image by its base file name; the variant for this density is used where it exists.
    virtual TextureRef image(const std::string& file) = 0;
    // A white rendering of a text in a named font at a pixel size (tint it with vertex colours).
    virtual TextureRef text(const std::string& font, int pixelSize, const std::string& text) = 0;

    virtual void triangles(const TextureRef* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) = 0;
    virtual void pushClip(Vec2 minPixel, Vec2 maxPixel) = 0;
    virtual void popClip() = 0;
};

// A renderer of whole frames: into the window, or into an offscreen picture.
class FrameRenderer : public Renderer {
public:
    // Starts a frame: the picture cleared to the background, unless `clear` is false because the
    // whole picture is about to be covered anyway.
    virtual void begin(Color background, bool clear = true) = 0;
    // The still layer: a picture the size of the output that what follows is drawn into (from
    // beginStillLayer to endStillLayer), then copied whole under each frame by drawStillLayer.
    virtual bool beginStillLayer(Color background) = 0;
    virtual void endStillLayer() = 0;
    virtual bool hasStillLayer() const = 0;
    virtual void drawStillLayer() = 0;
    // Shows the frame drawn (an offscreen picture has nowhere to show it).
    virtual void present() = 0;
    virtual bool savePng(const std::filesystem::path& file) = 0;
    // Releases the image textures not asked for since the last begin().
    virtual void releaseImagesNotDrawn() = 0;
    virtual std::vector<std::string> imagesHeld() const = 0;
    // Which variant of a held image is loaded: 1, 2 ("@2x") or 4 ("@4x"); 0 when it is not held.
    virtual int imageResolutionHeld(const std::string& file) const = 0;
};

// A renderer into a picture in memory the size of the screen (null when none can be made).
std::unique_ptr<FrameRenderer> offscreenRenderer(const Screen& screen, std::filesystem::path imagesDir,
                                                 std::map<std::string, std::filesystem::path> fonts,
                                                 std::function<void(const std::string&)> log);

}  // namespace eng
