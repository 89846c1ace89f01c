#include "engine/text_metrics.h"

#include <SDL_ttf.h>

namespace eng {

TextMetrics::~TextMetrics() {
    for (auto& [name, f] : open_)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

// Measured at a large pixel size and scaled down, so widths do not depend on the screen.
float TextMetrics::width(const std::string& font, float size, const std::string& text) {
    constexpr int kMeasureSize = 200;
    void*& handle = open_[font];
    if (!handle) {
        auto file = files_.find(font);
        if (file == files_.end()) return 0;
        if (!TTF_WasInit()) TTF_Init();
        handle = TTF_OpenFont(file->second.string().c_str(), kMeasureSize);
        if (!handle) return 0;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(static_cast<TTF_Font*>(handle), text.c_str(), &w, &h) != 0) return 0;
    return w * size / kMeasureSize;
}

}  // namespace eng
