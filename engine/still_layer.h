#pragma once
// Draws a frame of the stage in two parts: the objects at the bottom of the drawing order that
// have not changed (the background tiles, the course picture, the walls that stand still), kept
// as one picture and copied under each frame, and everything from the first object that changed
// upwards, drawn anew. Which objects are still is read from the stage each frame, so nothing in
// the game has to say so: a scene that slides everything keeps no layer, a hole whose ball rolls
// keeps all that lies under the first moving piece. The layer is drawn again when anything in it
// changes, when the renderer is made again (a resize) and when a longer run of objects has stood
// still for a while.
#include <cstdint>
#include <vector>

#include "engine/display.h"

namespace eng {

class FrameRenderer;

// Draws the stage's objects from index `from` (counted as drawnObjectFingerprints counts them) up
// to, not including, `to`, exactly as the stage's own draw would draw them.
void drawObjects(Renderer& r, const Group& stage, const Affine& contentToPixels, size_t from, size_t to);

class StillLayer {
public:
    // Draws one whole frame of the stage (after FrameRenderer::begin is called by this).
    void draw(FrameRenderer& r, const Group& stage, Color background, const Affine& contentToPixels);
    // The number of objects the layer holds now (0: no layer, the whole frame is drawn).
    size_t objectsHeld() const { return held_; }

    // Below this many still objects a layer costs more (a copy of the whole picture) than it saves.
    static constexpr size_t kFewestObjects = 2;
    // Frames a longer still run must last before the layer is drawn again to take it in.
    static constexpr int kFramesBeforeGrowing = 30;

private:
    std::vector<std::uint64_t> last_;       // the last frame's objects
    std::vector<std::uint64_t> inLayer_;    // the objects the layer was drawn from
    size_t held_ = 0;
    Color background_;         // what the layer was drawn on
    Affine contentToPixels_;   // and at which scale
    int longerRunFrames_ = 0;
};

}  // namespace eng
