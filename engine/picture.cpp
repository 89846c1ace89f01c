/*
 * Loads image files into tightly packed 32-bit ARGB pixels, one format whatever the source, so
 * that two pictures can be compared value by value.
 */
#include "engine/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {

std::optional<Picture> readPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Picture p;
    p.width = s->w;
    p.height = s->h;
    p.argb.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    // Copied row by row because a surface row may be padded: its pitch can exceed four bytes per
    // pixel.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&p.argb[static_cast<size_t>(y) * s->w], static_cast<const char*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

PictureDifference comparePictures(const Picture& a, const Picture& b, int channelTolerance) {
    PictureDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.argb.size() == b.argb.size();
    if (!d.sameSize) return d;
    for (size_t i = 0; i < a.argb.size(); ++i) {
        // A pixel's gap is its largest channel difference, alpha included. 0xff102030 against
        // 0xff102538 differs by 8 and 5, so the gap is 8: it counts at tolerance 7 but not at 8.
        int gap = 0;
        for (int shift = 0; shift < 32; shift += 8)
            gap = std::max(gap, std::abs(static_cast<int>((a.argb[i] >> shift) & 0xff) -
                                         static_cast<int>((b.argb[i] >> shift) & 0xff)));
        d.largestChannelGap = std::max(d.largestChannelGap, gap);
        if (gap > channelTolerance) ++d.differingPixels;
    }
    return d;
}

}  // namespace eng
