/*
 * Fits the 480 x 320 content area into the device's pixels with one scale for both axes, centres
 * it, and gives the visible edges in content units.
 */
#include "engine/screen.h"

#include <algorithm>

namespace eng {

void Screen::setPixelSize(int width, int height) {
    // At least one pixel, so scale_ stays above zero for the divisions by it.
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
    // The tighter axis decides. At 1280 x 720 the scale is min(2.667, 2.25) = 2.25 and offsetX_ is
    // (1280 - 1080) / 2 = 100, so screenLeft() is about -44.4 and screenRight() about 524.4.
    scale_ = std::min(pixelWidth_ / kContentWidth, pixelHeight_ / kContentHeight);
    offsetX_ = (pixelWidth_ - kContentWidth * scale_) / 2;
    offsetY_ = (pixelHeight_ - kContentHeight * scale_) / 2;
}

std::string Screen::suffixForScale(float pixelsPerUnit) {
    if (pixelsPerUnit >= 3) return "@4x";
    if (pixelsPerUnit >= 1.5f) return "@2x";
    return "";
}

float Screen::screenLeft() const { return -offsetX_ / scale_; }
float Screen::screenTop() const { return -offsetY_ / scale_; }

float Screen::screenRight() const {
    const float visible = pixelWidth_ / scale_;
    return (kContentWidth - visible) / 2 + visible;
}

float Screen::screenBottom() const {
    const float visible = pixelHeight_ / scale_;
    return (kContentHeight - visible) / 2 + visible;
}

}  // namespace eng
