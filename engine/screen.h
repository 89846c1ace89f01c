#pragma once
// The logical screen: a 480 x 320 content area, letterboxed into whatever pixels the device has.
#include <string>

#include "engine/geometry.h"

namespace eng {

class Screen {
public:
    static constexpr float kContentWidth = 480;
    static constexpr float kContentHeight = 320;
    static constexpr int kFramesPerSecond = 60;

    void setPixelSize(int width, int height);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Device pixels per content unit.
    float scale() const { return scale_; }
    // The suffix of the image variant for this density: "" , "@2x" from 1.5, "@4x" from 3.
    std::string imageSuffix() const { return suffixForScale(scale_); }
    static std::string suffixForScale(float pixelsPerUnit);

    // The visible screen's edges in content coordinates (beyond 0..480 or 0..320 on other aspect ratios).
    float screenLeft() const;
    float screenTop() const;
    float screenRight() const;
    float screenBottom() const;

    Affine contentToPixels() const { return {scale_, 0, 0, scale_, offsetX_, offsetY_}; }
    Vec2 pixelToContent(float px, float py) const { return {(px - offsetX_) / scale_, (py - offsetY_) / scale_}; }

private:
    int pixelWidth_ = 960, pixelHeight_ = 640;
    float scale_ = 2, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace eng
