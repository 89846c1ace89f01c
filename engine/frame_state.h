#pragma once
// Whether a frame would look different from the last one drawn. The display list's objects keep
// their state in plain fields, so the list is read once a frame (cheap beside drawing it) and its
// state folded into one number; an unchanged number means an unchanged picture.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/display.h"

namespace eng {

class FrameState {
public:
    // True when the stage (or the background, or the pixel size) differs from the last call that
    // returned true, and on the first call.
    bool changed(const Group& stage, Color background, int pixelWidth, int pixelHeight);
    // The next call answers true whatever it finds (the window was exposed or resized).
    void invalidate() { last_.reset(); }

private:
    std::optional<std::uint64_t> last_;
};

// The state of everything a frame of this stage draws, folded into one number.
std::uint64_t stageFingerprint(const Group& stage, Color background, int pixelWidth, int pixelHeight);

// One number for each object a frame of this stage draws (groups are not counted, only what they
// hold), in the order they are drawn: its own state folded with that of every group above it, so
// the number changes when anything that moves, clips or fades the object's pixels does.
std::vector<std::uint64_t> drawnObjectFingerprints(const Group& stage);

}  // namespace eng
