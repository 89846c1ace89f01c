/*
 * Implements FrameRenderer over an SDL_Renderer handed in by the caller, with caches for images,
 * texts and fonts and one texture for a still layer. A frame runs from begin through triangles to
 * present; in between, StillLayer may draw part of the stage between beginStillLayer and
 * endStillLayer and copy it in with drawStillLayer. WindowBackend replaces the whole object on a
 * resize, so nothing cached for the old scale is carried over.
 */
#pragma once
// The renderer over SDL_Renderer, for the window and for offscreen pictures (engine-internal).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/screen.h"

namespace eng {

class SdlRenderer : public FrameRenderer {
public:
    using Log = std::function<void(const std::string&)>;
    // Draws through an existing SDL renderer. `surface` is set for an offscreen target.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, const Screen& screen, std::filesystem::path imagesDir,
                std::map<std::string, std::filesystem::path> fonts, Log log);
    ~SdlRenderer() override;

    static std::unique_ptr<SdlRenderer> offscreen(const Screen& screen, std::filesystem::path imagesDir,
                                                  std::map<std::string, std::filesystem::path> fonts, Log log);

    const Affine& contentToPixels() const override { return contentToPixels_; }
    float pixelsPerUnit() const override { return screen_.scale(); }
    TextureRef image(const std::string& file) override;
    TextureRef text(const std::string& font, int pixelSize, const std::string& text) override;
    void triangles(const TextureRef* texture, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices) override;
    void pushClip(Vec2 minPixel, Vec2 maxPixel) override;
    void popClip() override;

    void releaseImagesNotDrawn() override;
    std::vector<std::string> imagesHeld() const override;
    int imageResolutionHeld(const std::string& file) const override;

    void begin(Color background, bool clear = true) override;
    bool beginStillLayer(Color background) override;
    void endStillLayer() override;
    // A renderer just made starts with a null layer, and StillLayer::draw takes that as the sign
    // to draw the layer afresh.
    bool hasStillLayer() const override { return stillLayer_ != nullptr; }
    void drawStillLayer() override;
    void present() override;
    bool savePng(const std::filesystem::path& file) override;

private:
    TextureRef addTexture(SDL_Texture* t);
    void applyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    // Held by reference, so the Screen must outlive this renderer.
    const Screen& screen_;
    Affine contentToPixels_;
    std::filesystem::path imagesDir_;
    std::map<std::string, std::filesystem::path> fontFiles_;
    Log log_;

    std::vector<SDL_Texture*> textures_;
    struct HeldImage {
        TextureRef ref;
        std::uint64_t drawnInFrame = 0;
        std::uint64_t inStillLayer = 0;  // the still layer drawn with it (0: none)
    };
    std::map<std::string, HeldImage> images_;
    // Can rise twice for one picture: StillLayer::draw calls begin again when beginStillLayer
    // returns false.
    std::uint64_t frame_ = 0;  // counts begin()
    SDL_Texture* stillLayer_ = nullptr;
    std::uint64_t stillLayers_ = 0;  // counts beginStillLayer()
    bool drawingStillLayer_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    struct CachedText {
        std::string key;
        TextureRef ref;
    };
    std::list<CachedText> textLru_;
    // Iterators into textLru_: a std::list keeps them valid while other entries are added, moved
    // or erased, but an entry erased there must leave this map too.
    std::map<std::string, std::list<CachedText>::iterator> texts_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace eng
