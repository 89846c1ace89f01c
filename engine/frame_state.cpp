/*
 * Hashes the state that decides what a stage looks like, so that comparing numbers can replace
 * comparing pictures. Two walks share the same readers of an object's pose and drawing: one folds
 * the whole stage into a single number, the other gives each drawn object a number that carries
 * the groups above it. Object addresses go into the hash, so the numbers can be compared only
 * within one run. FrameState keeps the last whole-stage number between calls.
 */
#include "engine/frame_state.h"

#include <atomic>
#include <string>

namespace eng {

namespace {

// FNV-1a over the bytes of each value.
class Fold {
public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    void add(float v) { bytes(&v, sizeof v); }
    void add(int v) { bytes(&v, sizeof v); }
    void add(std::uint64_t v) { bytes(&v, sizeof v); }
    void add(bool v) { add(static_cast<int>(v)); }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(const std::string& s) {
        // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
        // would otherwise fold the same bytes as "a" then "bc".
        add(static_cast<std::uint64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    void add(const Color& c) {
        add(c.r), add(c.g), add(c.b), add(c.a);
    }
    void add(const Paint& p) {
        add(p.color);
        add(p.gradientTo.has_value());
        if (p.gradientTo) add(*p.gradientTo);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// A counter that never repeats: folded in for an object whose drawing this file cannot read, so
// that a stage holding one is drawn every frame.
std::atomic<std::uint64_t> unknownDrawing{0};

void foldPose(Fold& f, const DisplayObject& o) {
    // The address stands for identity, so swapping two objects with equal fields still changes the
    // number.
    f.add(static_cast<const void*>(&o));
    f.add(o.isVisible);
    if (!o.isVisible) return;  // nothing below it is drawn
    f.add(o.x), f.add(o.y), f.add(o.rotation), f.add(o.xScale), f.add(o.yScale), f.add(o.alpha);
    f.add(o.anchorX), f.add(o.anchorY), f.add(o.tint);
    // The size is read here and not in foldDrawing because groups never get that far: both walks
    // send them to their children instead.
    if (const auto* c = dynamic_cast<const Container*>(&o)) f.add(c->width), f.add(c->height);
}

void foldDrawing(Fold& f, const DisplayObject& o);

void fold(Fold& f, const DisplayObject& o) {
    foldPose(f, o);
    if (!o.isVisible) return;
    if (const auto* g = dynamic_cast<const Group*>(&o)) {
        // The count marks where a group ends. Without it, a child moved out of an inner group to
        // the place just after it would fold the same values; with it, the counts 1, 1 become 2,
        // 0.
        f.add(static_cast<std::uint64_t>(g->numChildren()));
        for (const DisplayRef& child : g->children()) fold(f, *child);
    } else {
        foldDrawing(f, o);
    }
}

// What an object that is not a group draws, beside its pose.
void foldDrawing(Fold& f, const DisplayObject& o) {
    if (const auto* i = dynamic_cast<const Image*>(&o)) {
        f.add(i->file), f.add(i->width), f.add(i->height);
    } else if (const auto* s = dynamic_cast<const Sprite*>(&o)) {
        f.add(s->sequence()), f.add(s->frame());
    } else if (const auto* t = dynamic_cast<const Text*>(&o)) {
        f.add(t->text), f.add(t->font), f.add(t->size), f.add(t->color);
    } else if (const auto* c = dynamic_cast<const Circle*>(&o)) {
        f.add(c->radius), f.add(c->fill), f.add(c->stroke), f.add(c->strokeWidth);
    } else if (const auto* r = dynamic_cast<const RoundedRect*>(&o)) {
        f.add(r->width), f.add(r->height), f.add(r->cornerRadius), f.add(r->fill), f.add(r->stroke),
            f.add(r->strokeWidth);
    } else if (const auto* l = dynamic_cast<const Line*>(&o)) {
        f.add(l->color), f.add(l->width), f.add(static_cast<std::uint64_t>(l->points.size()));
        for (const Vec2& p : l->points) f.add(p.x), f.add(p.y);
    } else {
        f.add(static_cast<std::uint64_t>(++unknownDrawing));
    }
}

// Each drawn object below `g`, folded with `above` (the groups it lies in).
void foldEach(const Group& g, const Fold& above, std::vector<std::uint64_t>& out) {
    for (const DisplayRef& child : g.children()) {
        if (!drawnInGroup(*child)) continue;
        // Each child starts from its own copy of the groups' state, so a change in one sibling
        // leaves the others' numbers alone. No child count is folded here for the same reason.
        Fold f = above;
        foldPose(f, *child);
        if (const auto* inner = dynamic_cast<const Group*>(child.get())) {
            foldEach(*inner, f, out);
        } else {
            foldDrawing(f, *child);
            out.push_back(f.value());
        }
    }
}

}  // namespace

std::uint64_t stageFingerprint(const Group& stage, Color background, int pixelWidth, int pixelHeight) {
    Fold f;
    f.add(background), f.add(pixelWidth), f.add(pixelHeight);
    fold(f, stage);
    return f.value();
}

std::vector<std::uint64_t> drawnObjectFingerprints(const Group& stage) {
    std::vector<std::uint64_t> out;
    Fold f;
    foldPose(f, stage);
    foldEach(stage, f, out);
    return out;
}

bool FrameState::changed(const Group& stage, Color background, int pixelWidth, int pixelHeight) {
    const std::uint64_t now = stageFingerprint(stage, background, pixelWidth, pixelHeight);
    // An equal number leaves last_ as it was. A different one is stored before anything is drawn,
    // so a caller that gets true and skips the drawing is not told of that change again.
    if (last_ && *last_ == now) return false;
    last_ = now;
    return true;
}

}  // namespace eng
