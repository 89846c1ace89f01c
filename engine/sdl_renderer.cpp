/*
 * Draws through an SDL renderer, either one handed in or one made by offscreen() over a surface in
 * memory. Textures for images and texts sit in the table textures_, and a TextureRef's id is an
 * index into it, with null marking a free place. Images are held by file name and stamped with the
 * frame and still layer that last asked for them, which decides what releaseImagesNotDrawn() lets
 * go; texts are held in a list of limited length, latest used first. A frame runs from begin()
 * through the drawing calls to present(), with the still layer kept in a texture of its own.
 */
#include "engine/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A text's TextureRef holds good until 256 other texts have been used after it; then its texture
// is destroyed and its place in the table can go to another. Ask text() again rather than keep the
// ref.
constexpr size_t kTextCacheSize = 256;

// Adding a half rounds to the nearest step: 0.5 becomes 128. The clamp comes first because a float
// outside 0 to 255 does not fit the cast.
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, const Screen& screen,
                         std::filesystem::path imagesDir, std::map<std::string, std::filesystem::path> fonts, Log log)
    : renderer_(renderer),
      surface_(surface),
      screen_(screen),
      contentToPixels_(screen.contentToPixels()),
      imagesDir_(std::move(imagesDir)),
      fontFiles_(std::move(fonts)),
      log_(std::move(log)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
}

// Textures go before the renderer they belong to, and the renderer before the surface it draws on.
// A set surface_ means offscreen() made both, so they are freed here; a renderer passed without a
// surface is left to whoever made it.
SdlRenderer::~SdlRenderer() {
    if (stillLayer_) SDL_DestroyTexture(stillLayer_);
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(const Screen& screen, std::filesystem::path imagesDir,
                                                    std::map<std::string, std::filesystem::path> fonts, Log log) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, screen.pixelWidth(), screen.pixelHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // From here the object owns the renderer and the surface; the failure paths above have to free
    // by hand.
    return std::make_unique<SdlRenderer>(r, s, screen, std::move(imagesDir), std::move(fonts), std::move(log));
}

std::unique_ptr<FrameRenderer> offscreenRenderer(const Screen& screen, std::filesystem::path imagesDir,
                                                 std::map<std::string, std::filesystem::path> fonts,
                                                 std::function<void(const std::string&)> log) {
    return SdlRenderer::offscreen(screen, std::move(imagesDir), std::move(fonts), std::move(log));
}

// Takes over the texture and gives it a place in the table. A null texture gives a ref that is not
// valid, so callers can pass on a failed SDL call unchecked.
TextureRef SdlRenderer::addTexture(SDL_Texture* t) {
    TextureRef ref;
    if (!t) return ref;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_QueryTexture(t, nullptr, nullptr, &ref.width, &ref.height);
    // A released texture's place is taken again, so a long game does not grow the table.
    const auto free = std::find(textures_.begin(), textures_.end(), nullptr);
    // When no place is free, find() returns the end, whose index is the one push_back() fills.
    ref.id = static_cast<int>(free - textures_.begin());
    if (free == textures_.end()) textures_.push_back(t);
    else *free = t;
    return ref;
}

TextureRef SdlRenderer::image(const std::string& file) {
    if (auto it = images_.find(file); it != images_.end()) {
        // Asking counts as drawing: these stamps keep the image through the next
        // releaseImagesNotDrawn(). A held image also keeps the variant it was loaded with.
        it->second.drawnInFrame = frame_;
        if (drawingStillLayer_) it->second.inStillLayer = stillLayers_;
        return it->second.ref;
    }
    // The variant for this screen's density where it exists, else the base file.
    std::filesystem::path path = imagesDir_ / file;
    int resolution = 1;
    const std::string suffix = screen_.imageSuffix();
    // One variant is tried, the one for this density: at a scale of 3 without an "@4x" file the
    // base file is loaded, even if there is an "@2x".
    if (!suffix.empty()) {
        std::filesystem::path variant = imagesDir_ / (std::filesystem::path(file).stem().string() + suffix +
                                                      std::filesystem::path(file).extension().string());
        if (std::filesystem::exists(variant)) {
            path = variant;
            resolution = suffix == "@4x" ? 4 : 2;
        }
    }
    TextureRef ref;
    if (SDL_Surface* s = IMG_Load(path.string().c_str())) {
        ref = addTexture(SDL_CreateTextureFromSurface(renderer_, s));
        ref.resolution = resolution;
        SDL_FreeSurface(s);
    } else {
        log_("Image not found: " + file);
    }
    // A failed load is held too, so a missing file is looked for and logged once, not every frame.
    // The last field is 0 for an image outside any still layer.
    images_[file] = {ref, frame_, drawingStillLayer_ ? stillLayers_ : 0};
    return ref;
}

// Call it after a frame has been drawn and before the next begin(). Straight after begin() no
// image carries the new frame number, and all but those of the still layer would go.
void SdlRenderer::releaseImagesNotDrawn() {
    std::erase_if(images_, [&](const auto& entry) {
        const HeldImage& held = entry.second;
        // An image only in the still layer is still shown: the layer is drawn again from it.
        if (held.drawnInFrame == frame_ || (stillLayer_ && held.inStillLayer == stillLayers_)) return false;
        if (held.ref.valid()) {
            SDL_DestroyTexture(textures_[held.ref.id]);
            // Null frees the place for addTexture() and keeps the destructor from destroying the
            // texture twice.
            textures_[held.ref.id] = nullptr;
        }
        return true;
    });
}

std::vector<std::string> SdlRenderer::imagesHeld() const {
    std::vector<std::string> files;
    for (const auto& [file, held] : images_)
        if (held.ref.valid()) files.push_back(file);
    return files;
}

int SdlRenderer::imageResolutionHeld(const std::string& file) const {
    const auto it = images_.find(file);
    return it != images_.end() && it->second.ref.valid() ? it->second.ref.resolution : 0;
}

TextureRef SdlRenderer::text(const std::string& font, int pixelSize, const std::string& text) {
    // The separator keeps the parts apart: without it, size 1 with the text "23" and size 12 with
    // the text "3" would share a key.
    const std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        // splice() moves the entry to the front without copying it, so the iterator stored in
        // texts_ stays good.
        textLru_.splice(textLru_.begin(), textLru_, it->second);
        return it->second->ref;
    }
    // A reference into the map, so the font opened below is kept for later calls. After a failure
    // the entry stays null, and the next call tries again.
    TTF_Font*& f = fonts_[{font, pixelSize}];
    if (!f) {
        auto file = fontFiles_.find(font);
        if (file == fontFiles_.end()) {
            log_("Unknown font: " + font);
            return {};
        }
        f = TTF_OpenFont(file->second.string().c_str(), pixelSize);
        if (!f) {
            log_("Font not loaded: " + font);
            return {};
        }
    }
    TextureRef ref;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        ref = addTexture(SDL_CreateTextureFromSurface(renderer_, s));
        SDL_FreeSurface(s);
    }
    textLru_.push_front({key, ref});
    texts_[key] = textLru_.begin();
    if (textLru_.size() > kTextCacheSize) {
        const CachedText& old = textLru_.back();
        if (old.ref.valid()) {
            SDL_DestroyTexture(textures_[old.ref.id]);
            textures_[old.ref.id] = nullptr;
        }
        // The key is read from the list entry, so the map is cleared before the entry is popped.
        texts_.erase(old.key);
        textLru_.pop_back();
    }
    return ref;
}

void SdlRenderer::triangles(const TextureRef* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = SDL_Vertex{{v.p.x, v.p.y},
                                 {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)},
                                 {v.uv.x, v.uv.y}};
    }
    // Without a valid texture the triangles are filled with their vertex colours alone.
    SDL_Texture* t = texture && texture->valid() ? textures_[texture->id] : nullptr;
    SDL_RenderGeometry(renderer_, t, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::pushClip(Vec2 lo, Vec2 hi) {
    SDL_Rect r{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
               static_cast<int>(std::ceil(hi.x - lo.x)), static_cast<int>(std::ceil(hi.y - lo.y))};
    // Each rectangle is stored already cut to the one beneath it, so applyClip() needs just the
    // top and popClip() brings the former area back. Where the two do not meet, an empty rectangle
    // is stored, so that pushes and pops still pair up.
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {0, 0, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
    else SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlRenderer::begin(Color bg, bool clear) {
    // The number that image() stamps and releaseImagesNotDrawn() compares with.
    ++frame_;
    // Read again each frame so that a new screen size takes effect.
    contentToPixels_ = screen_.contentToPixels();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!clear) return;
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(renderer_);
}

// Points drawing at the layer's texture until endStillLayer(). The texture is reused while the
// output keeps its size and made anew when that changes. On false there is no layer and drawing
// still goes to the output.
bool SdlRenderer::beginStillLayer(Color bg) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (stillLayer_) {
        int tw = 0, th = 0;
        SDL_QueryTexture(stillLayer_, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(stillLayer_);
            stillLayer_ = nullptr;
        }
    }
    if (!stillLayer_) {
        // The output's own pixel format, so that copying the layer under a frame is a plain copy.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_RendererInfo info{};
        // An offscreen picture uses its surface's format and a software renderer its window's;
        // other renderers keep ARGB8888.
        if (surface_) format = surface_->format->format;
        else if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderGetWindow(renderer_))
            format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
        stillLayer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!stillLayer_) return false;
        // Without blending, the copy replaces what lies beneath it, so a frame that starts with
        // the layer can call begin() without clearing.
        SDL_SetTextureBlendMode(stillLayer_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, stillLayer_) != 0) {
        SDL_DestroyTexture(stillLayer_);
        stillLayer_ = nullptr;
        return false;
    }
    // A new number for each layer: images stamped with an older one no longer count as shown by
    // it.
    ++stillLayers_;
    drawingStillLayer_ = true;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderer::endStillLayer() {
    drawingStillLayer_ = false;
    clips_.clear();
    // A null target sends drawing back to the window or the offscreen surface.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawStillLayer() {
    if (stillLayer_) SDL_RenderCopy(renderer_, stillLayer_, nullptr, nullptr);
}

void SdlRenderer::present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::savePng(const std::filesystem::path& file) {
    // Offscreen, the surface already holds the pixels. For a window they are read back from the
    // renderer, which has to happen before present(), as SDL does not keep the drawn picture after
    // it.
    if (surface_) return IMG_SavePNG(surface_, file.string().c_str()) == 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
