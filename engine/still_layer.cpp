/*
 * Draws a stage frame by copying a kept layer of unchanged bottom objects and drawing the rest
 * over it. StillLayer::draw compares this frame's fingerprints with the last frame's and with the
 * layer's, reuses or rebuilds the layer, then has drawObjects walk the tree for the remaining
 * range. The numbering in walk must agree with drawnObjectFingerprints, or objects would be left
 * out or drawn twice.
 */
#include "engine/still_layer.h"

#include <algorithm>

#include "engine/frame_state.h"
#include "engine/renderer.h"

namespace eng {

namespace {

// Walks the tree as Group::draw and Container::draw do, numbering the objects that are not groups.
void walk(Renderer& r, const Group& g, const Affine& toPixels, float alpha, size_t& index, size_t from, size_t to) {
    for (const DisplayRef& child : g.children()) {
        if (index >= to) return;
        if (!drawnInGroup(*child)) continue;
        const auto* inner = dynamic_cast<const Group*>(child.get());
        if (!inner) {
            // Objects below `from` are still counted, so an index means the same whatever range is
            // asked for.
            if (index >= from) child->draw(r, toPixels, alpha);
            ++index;
            continue;
        }
        const Affine m = toPixels * inner->localTransform();
        if (const auto* box = dynamic_cast<const Container*>(inner)) {
            Vec2 lo, hi;
            box->clipBox(m, lo, hi);
            r.pushClip(lo, hi);
            // This may return early at `to`, but popClip still runs, so pushes and pops stay
            // paired.
            walk(r, *inner, m, alpha * inner->alpha, index, from, to);
            r.popClip();
        } else {
            walk(r, *inner, m, alpha * inner->alpha, index, from, to);
        }
    }
}

bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool same(const Affine& p, const Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// The length of the common prefix: {5, 7, 9} against {5, 7, 8, 9} gives 2.
size_t commonRun(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

}  // namespace

void drawObjects(Renderer& r, const Group& stage, const Affine& contentToPixels, size_t from, size_t to) {
    if (from >= to) return;
    size_t index = 0;
    const Affine m = contentToPixels * stage.localTransform();
    walk(r, stage, m, stage.alpha, index, from, to);
}

void StillLayer::draw(FrameRenderer& r, const Group& stage, Color background, const Affine& contentToPixels) {
    std::vector<std::uint64_t> now = drawnObjectFingerprints(stage);
    // The run at the bottom that did not change since the last frame.
    const size_t still = commonRun(now, last_);
    const bool layerHolds = held_ > 0 && r.hasStillLayer() && held_ <= now.size() && same(background, background_) &&
                            same(contentToPixels, contentToPixels_) &&
                            std::equal(inLayer_.begin(), inLayer_.begin() + static_cast<long>(held_), now.begin());
    // Counts consecutive frames: one without a longer run starts it from 0. With 5 held and 8
    // still, the thirtieth such frame rebuilds the layer with 8.
    longerRunFrames_ = layerHolds && still > held_ ? longerRunFrames_ + 1 : 0;
    if (!layerHolds || longerRunFrames_ >= kFramesBeforeGrowing) {
        // On the first frame last_ is empty, so `still` is 0 and no layer is made; the second can
        // make one.
        held_ = still >= kFewestObjects ? still : 0;
        inLayer_.assign(now.begin(), now.begin() + static_cast<long>(held_));
        background_ = background;
        contentToPixels_ = contentToPixels;
        longerRunFrames_ = 0;
        r.begin(background, held_ == 0);
        if (held_ > 0) {
            if (r.beginStillLayer(background)) {
                drawObjects(r, stage, contentToPixels, 0, held_);
                r.endStillLayer();
            } else {
                held_ = 0;  // no layer to be had: the whole frame is drawn
                inLayer_.clear();
                // The first begin skipped clearing because the layer was to cover the picture, so
                // this one clears.
                r.begin(background);
            }
        }
    } else {
        r.begin(background, false);
    }
    if (held_ > 0) r.drawStillLayer();
    drawObjects(r, stage, contentToPixels, held_, now.size());
    last_ = std::move(now);
}

}  // namespace eng
