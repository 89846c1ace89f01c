#pragma once
// PNG pictures read back as pixels, so that what the renderer drew can be compared with a picture
// kept on file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace eng {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
};

// The picture in a PNG file; nothing when it cannot be read.
std::optional<Picture> readPicture(const std::filesystem::path& file);

struct PictureDifference {
    bool sameSize = false;
    int differingPixels = 0;  // pixels with a channel further apart than the tolerance
    int largestChannelGap = 0;
};

// How far two pictures are apart, counting a pixel as different when any of its channels differs
// by more than `channelTolerance` (0 to 255).
PictureDifference comparePictures(const Picture& a, const Picture& b, int channelTolerance);

}  // namespace eng
