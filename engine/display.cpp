/*
 * Turns a tree of display objects into triangles. Drawing walks down from a group: the parent
 * hands on its transform to pixels and its opacity, and a child multiplies in its own, builds
 * vertices already in pixels and sends them to Renderer::triangles through the helpers at the top.
 * Groups share ownership of their children, while a child knows its group only by a raw pointer,
 * which insert, detach and clear keep in step with the lists. Sprites advance apart from drawing:
 * play sets the start time, update picks the frame, and draw only reads it.
 */
#include "engine/display.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A textured quad covering the local rectangle (x0, y0)..(x1, y1) with texture coordinates u0..u1.
void quad(Renderer& r, const TextureRef* tex, const Affine& m, float x0, float y0, float x1, float y1,
          Vec2 uv0, Vec2 uv1, Color c) {
    std::vector<Vertex> v = {
        {m.apply({x0, y0}), c, {uv0.x, uv0.y}},
        {m.apply({x1, y0}), c, {uv1.x, uv0.y}},
        {m.apply({x1, y1}), c, {uv1.x, uv1.y}},
        {m.apply({x0, y1}), c, {uv0.x, uv1.y}},
    };
    r.triangles(tex, v, {0, 1, 2, 0, 2, 3});
}

// Enough segments that a curve looks round at this many pixels of radius.
int segmentsFor(float pixelRadius) {
    // A radius of 10 pixels gives 12 + 8 = 20 segments; the clamp holds tiny shapes at 12 and
    // large ones at 96.
    return std::clamp(static_cast<int>(pixelRadius * 1.2f) + 8, 12, 96);
}

// Fills the outline as a fan of triangles from its first point, which needs a convex outline. The
// gradient runs from top to bottom in local y, so it turns with the object.
void fillPolygon(Renderer& r, const std::vector<Vec2>& local, const Affine& m, const Paint& paint, float alpha,
                 float top, float bottom) {
    if (local.size() < 3) return;
    std::vector<Vertex> v;
    v.reserve(local.size());
    for (const Vec2& p : local) {
        Color c = paint.color;
        if (paint.gradientTo && bottom > top) c = mix(paint.color, *paint.gradientTo, (p.y - top) / (bottom - top));
        v.push_back({m.apply(p), withAlpha(c, alpha), {}});
    }
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < local.size(); ++i) idx.insert(idx.end(), {0, int(i), int(i + 1)});
    r.triangles(nullptr, v, idx);
}

// A closed or open outline of the given width, centred on the path.
void strokePath(Renderer& r, const std::vector<Vec2>& pts, bool closed, const Affine& m, float width, Color c) {
    if (pts.size() < 2 || width <= 0 || c.a <= 0) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    const size_t n = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        if (len == 0) continue;
        // The normal, half the width long: from (0, 0) to (10, 0) at width 4 it is (0, 2), so the
        // quad spans y from 2 to -2.
        const float nx = -(b.y - a.y) / len * width / 2, ny = (b.x - a.x) / len * width / 2;
        const int base = static_cast<int>(v.size());
        v.push_back({m.apply({a.x + nx, a.y + ny}), c, {}});
        v.push_back({m.apply({b.x + nx, b.y + ny}), c, {}});
        v.push_back({m.apply({b.x - nx, b.y - ny}), c, {}});
        v.push_back({m.apply({a.x - nx, a.y - ny}), c, {}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Round joints so thick lines have no notches.
    if (width > 1.5f) {
        const int seg = 10;
        // A closed path gets a disc at each point, an open one only at its inner points, so its
        // ends stay cut off flat.
        for (size_t i = closed ? 0 : 1; i < (closed ? pts.size() : pts.size() - 1); ++i) {
            const int center = static_cast<int>(v.size());
            v.push_back({m.apply(pts[i]), c, {}});
            for (int k = 0; k <= seg; ++k) {
                const float t = 2 * kPi * k / seg;
                v.push_back({m.apply({pts[i].x + std::cos(t) * width / 2, pts[i].y + std::sin(t) * width / 2}), c, {}});
                // Rim vertex k sits at center + 1 + k, so this joins the center, the previous rim
                // vertex and the new one. The loop runs up to k == seg to close the disc.
                if (k > 0) idx.insert(idx.end(), {center, center + k, center + k + 1});
            }
        }
    }
    if (!idx.empty()) r.triangles(nullptr, v, idx);
}

std::vector<Vec2> roundedRectPath(float x0, float y0, float x1, float y1, float radius, int segPerCorner) {
    // Capped at half the shorter side, so that corners do not overlap: a 100 x 20 box asked for
    // radius 50 gets 10.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    if (radius <= 0) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::vector<Vec2> p;
    const Vec2 centers[4] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius},
                             {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // With y pointing down, -90 degrees is the top of the top-right corner. The corners follow
        // clockwise, and the straight sides arise from joining the last point of one to the first
        // of the next.
        const float start = -kPi / 2 + corner * kPi / 2;
        for (int k = 0; k <= segPerCorner; ++k) {
            const float t = start + (kPi / 2) * k / segPerCorner;
            p.push_back({centers[corner].x + std::cos(t) * radius, centers[corner].y + std::sin(t) * radius});
        }
    }
    return p;
}

}  // namespace

// --- DisplayObject ------------------------------------------------------------------------------

void DisplayObject::removeSelf() {
    if (parent_) parent_->detach(this);
    removed_ = true;
}

Affine DisplayObject::worldTransform() const {
    Affine m = localTransform();
    // Ancestors are multiplied on the left, nearest first, so a point goes through the object's
    // own pose before its group's. The result is in the root's coordinates, not in pixels.
    for (const Group* g = parent_; g; g = g->parent()) m = g->localTransform() * m;
    return m;
}

void DisplayObject::toFront() {
    if (!parent_) return;
    Group* g = parent_;
    // Keeps the object alive, as detach may drop the last other reference to it. detach also
    // clears parent_, hence the copy in g.
    DisplayRef self = shared_from_this();
    g->detach(this);
    g->insert(self);
}

void DisplayObject::toBack() {
    if (!parent_) return;
    Group* g = parent_;
    DisplayRef self = shared_from_this();
    g->detach(this);
    g->insert(0, self);
}

// --- Group --------------------------------------------------------------------------------------

void Group::insert(const DisplayRef& child) { insert(children_.size(), child); }

void Group::insert(size_t index, const DisplayRef& child) {
    if (!child || child.get() == this) return;
    DisplayRef keep = child;
    if (child->parent_) child->parent_->detach(child.get());
    child->parent_ = this;
    child->removed_ = false;
    // The index counts after the detach above: moving A to 2 in [A, B, C] gives [B, C, A]. An
    // index past the end appends.
    children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())), std::move(keep));
}

void Group::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const DisplayRef& c) { return c.get() == child; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    // Erasing may destroy the child, so its parent_ is cleared first.
    children_.erase(it);
}

void Group::clear() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        c->removed_ = true;
        // Descendants are marked too, or a body or tween tied to one deep in the tree would not
        // let go.
        if (auto* g = dynamic_cast<Group*>(c.get())) g->clear();
    }
}

// Later children are drawn over earlier ones. The loop walks the list itself, so a draw must not
// insert or detach in this group.
void Group::drawChildren(Renderer& r, const Affine& toPixels, float alpha) const {
    // Copy: a draw never changes the list, but keep the loop safe if it ever does.
    for (const auto& c : children_)
        if (drawnInGroup(*c)) c->draw(r, toPixels, alpha);
}

void Group::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    drawChildren(r, parentToPixels * localTransform(), parentAlpha * alpha);
}

void Container::clipBox(const Affine& m, Vec2& lo, Vec2& hi) const {
    // Starts inside out, so the first corner sets both ends. The result is an upright box around
    // the corners: a 100 x 100 container turned by 45 degrees clips to about 141 x 141 at scale 1.
    lo = {1e9f, 1e9f};
    hi = {-1e9f, -1e9f};
    for (Vec2 p : {Vec2{-width / 2, -height / 2}, Vec2{width / 2, -height / 2}, Vec2{width / 2, height / 2},
                   Vec2{-width / 2, height / 2}}) {
        const Vec2 q = m.apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
}

void Container::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    const Affine m = parentToPixels * localTransform();
    Vec2 lo, hi;
    clipBox(m, lo, hi);
    r.pushClip(lo, hi);
    drawChildren(r, m, parentAlpha * alpha);
    r.popClip();
}

// --- Image --------------------------------------------------------------------------------------

void Image::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    const TextureRef tex = r.image(file);
    if (!tex.valid()) return;
    const Affine m = parentToPixels * localTransform();
    const float x0 = -width * anchorX, y0 = -height * anchorY;
    quad(r, &tex, m, x0, y0, x0 + width, y0 + height, {0, 0}, {1, 1}, withAlpha(tint, parentAlpha * alpha));
}

// --- Sprite -------------------------------------------------------------------------------------

Sprite::Sprite(std::shared_ptr<const ImageSheet> sheet, std::vector<SpriteSequence> sequences)
    : sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    // Keeps sequences_[current_] valid for the other methods, which index it without a check.
    if (sequences_.empty()) sequences_.push_back({"default", {1}});
}

bool Sprite::setSequence(const std::string& name) {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name == name) {
            current_ = i;
            frameInSequence_ = 0;
            playing_ = false;
            return true;
        }
    }
    return false;
}

// Starts from the first frame even after a pause. A single frame or a time of 0 stays a still,
// which keeps update from dividing by zero.
void Sprite::play(double nowMs) {
    playing_ = sequences_[current_].frames.size() > 1 && sequences_[current_].time > 0;
    startedAt_ = nowMs;
    frameInSequence_ = 0;
}

void Sprite::pause() { playing_ = false; }

void Sprite::update(double nowMs) {
    if (!playing_) return;
    const SpriteSequence& s = sequences_[current_];
    const double perFrame = s.time / static_cast<double>(s.frames.size());
    // Taken from the time since play, so late updates skip frames instead of slowing down. With 4
    // frames in 400 ms, 250 ms gives step 2; looping forever, 950 ms gives step 9 and shows index
    // 1. nowMs must not lie before startedAt_.
    const auto step = static_cast<size_t>((nowMs - startedAt_) / perFrame);
    if (s.loopCount > 0 && step >= s.frames.size() * static_cast<size_t>(s.loopCount)) {
        frameInSequence_ = s.frames.size() - 1;  // a sequence that plays a set number of times stops on its last frame
        playing_ = false;
        return;
    }
    frameInSequence_ = step % s.frames.size();
}

int Sprite::frame() const { return sequences_[current_].frames.at(frameInSequence_); }

void Sprite::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    if (!sheet_) return;
    const int index = frame();
    if (index < 1 || index > static_cast<int>(sheet_->frames.size())) return;
    const SheetFrameRect& f = sheet_->frames[index - 1];
    const TextureRef tex = r.image(sheet_->file);
    if (!tex.valid() || sheet_->contentWidth <= 0 || sheet_->contentHeight <= 0) return;
    // The anchor works on the untrimmed size, so frames trimmed differently do not jump: a source
    // width of 100 with sourceX 10 and anchor 0.5 starts at -50 + 10 = -40.
    const float fullW = f.trimmed ? f.sourceWidth : f.width, fullH = f.trimmed ? f.sourceHeight : f.height;
    const float ox = f.trimmed ? f.sourceX : 0, oy = f.trimmed ? f.sourceY : 0;
    const float x0 = -fullW * anchorX + ox, y0 = -fullH * anchorY + oy;
    const Affine m = parentToPixels * localTransform();
    // The texture coordinates come from the packing of the image actually loaded.
    const SheetFrameRect* src = &f;
    float cw = static_cast<float>(sheet_->contentWidth), ch = static_cast<float>(sheet_->contentHeight);
    // The size on screen stays that of f; only the texture rectangle changes. An absent or
    // mismatched packing falls back to the base one, whose fractions also fit an evenly scaled
    // image.
    if (const auto v = sheet_->variants.find(tex.resolution); v != sheet_->variants.end() &&
                                                              v->second.frames.size() == sheet_->frames.size() &&
                                                              v->second.contentWidth > 0 && v->second.contentHeight > 0) {
        src = &v->second.frames[index - 1];
        cw = static_cast<float>(v->second.contentWidth);
        ch = static_cast<float>(v->second.contentHeight);
    }
    quad(r, &tex, m, x0, y0, x0 + f.width, y0 + f.height, {src->x / cw, src->y / ch},
         {(src->x + src->width) / cw, (src->y + src->height) / ch}, withAlpha(tint, parentAlpha * alpha));
}

// --- shapes -------------------------------------------------------------------------------------

void Circle::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    const Affine m = parentToPixels * localTransform();
    const int seg = segmentsFor(radius * m.scaleX());
    std::vector<Vec2> pts;
    pts.reserve(seg);
    for (int k = 0; k < seg; ++k) {
        const float t = 2 * kPi * k / seg;
        pts.push_back({std::cos(t) * radius, std::sin(t) * radius});
    }
    const float a = parentAlpha * alpha;
    Paint p = fill;
    p.color = {fill.color.r * tint.r, fill.color.g * tint.g, fill.color.b * tint.b, fill.color.a * tint.a};
    fillPolygon(r, pts, m, p, a, -radius, radius);
    strokePath(r, pts, true, m, strokeWidth, withAlpha(stroke, a));
}

void RoundedRect::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    const Affine m = parentToPixels * localTransform();
    const float x0 = -width * anchorX, y0 = -height * anchorY;
    const int seg = std::max(2, segmentsFor(cornerRadius * m.scaleX()) / 4);
    const auto pts = roundedRectPath(x0, y0, x0 + width, y0 + height, cornerRadius, seg);
    const float a = parentAlpha * alpha;
    fillPolygon(r, pts, m, fill, a, y0, y0 + height);
    strokePath(r, pts, true, m, strokeWidth, withAlpha(stroke, a));
}

void Line::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    strokePath(r, points, false, parentToPixels * localTransform(), width, withAlpha(color, parentAlpha * alpha));
}

void Text::draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const {
    if (text.empty()) return;
    const Affine m = parentToPixels * localTransform();
    // Text is rasterised at its size in pixels: size 12 at a scale of 2.5 asks for 30. The factor
    // 12 / 30 = 0.4 then turns a texture 200 wide into 80 local units, which m brings back to 200
    // pixels. The minimum of 1 keeps that division valid.
    const int px = std::max(1, static_cast<int>(std::lround(size * m.scaleX())));
    const TextureRef tex = r.text(font, px, text);
    if (!tex.valid()) return;
    const float scale = size / static_cast<float>(px);  // texture pixels back to local units
    const float w = tex.width * scale, h = tex.height * scale;
    const float x0 = -w * anchorX, y0 = -h * anchorY;
    quad(r, &tex, m, x0, y0, x0 + w, y0 + h, {0, 0}, {1, 1}, withAlpha(color, parentAlpha * alpha));
}

}  // namespace eng
