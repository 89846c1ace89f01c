#pragma once
// The display list: groups used as layers, images, sprites, shapes and text, each with a pose,
// opacity, tint and stacking order. Objects are shared handles; an object removed from the list
// is flagged so that anything tied to it (a physics body, a tween) lets go of it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Renderer;
class Group;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject() = default;

    float x = 0, y = 0;
    float rotation = 0;  // degrees clockwise
    float xScale = 1, yScale = 1;
    float alpha = 1;
    float anchorX = 0.5f, anchorY = 0.5f;  // for objects with a size: 0.5 centres on (x, y)
    Color tint{1, 1, 1, 1};
    bool isVisible = true;
    std::string id;

    Group* parent() const { return parent_; }
    // Takes the object out of its group for good (its body and tweens let go of it).
    void removeSelf();
    bool removed() const { return removed_; }

    Affine localTransform() const { return Affine::pose(x, y, rotation, xScale, yScale); }
    Affine worldTransform() const;
    void setFillColor(float r, float g, float b, float a = 1) { tint = {r, g, b, a}; }
    void toFront();
    void toBack();

    virtual void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const = 0;

protected:
    friend class Group;
    Group* parent_ = nullptr;
    bool removed_ = false;
};

using DisplayRef = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
public:
    // Appends (on top) and takes the object out of any group it was in.
    void insert(const DisplayRef& child);
    void insert(size_t index, const DisplayRef& child);
    // Detaches a child without flagging it removed (it may be inserted elsewhere).
    void detach(DisplayObject* child);
    const std::vector<DisplayRef>& children() const { return children_; }
    size_t numChildren() const { return children_.size(); }
    // Removes every child for good.
    void clear();

    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;

protected:
    void drawChildren(Renderer& r, const Affine& toPixels, float alpha) const;
    std::vector<DisplayRef> children_;
};

// A group that clips what it holds to a width x height box centred on its origin.
class Container : public Group {
public:
    Container(float width, float height) : width(width), height(height) {}
    float width, height;
    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;
    // The pixel box its children are clipped to, under the transform `toPixels` of its own origin.
    void clipBox(const Affine& toPixels, Vec2& lo, Vec2& hi) const;
};

// An image file shown at a given size in content units (the file's variant follows the screen).
class Image : public DisplayObject {
public:
    Image(std::string file, float width, float height) : file(std::move(file)), width(width), height(height) {}
    std::string file;
    float width, height;
    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;
};

// Frame data of a packed sheet image, in pixels at base resolution.
struct SheetFrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool trimmed = false;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

// Where the frames lie in one image of a sheet.
struct SheetPacking {
    std::vector<SheetFrameRect> frames;  // frames[0] is frame 1
    int contentWidth = 0, contentHeight = 0;
};

struct ImageSheet {
    std::string file;
    std::vector<SheetFrameRect> frames;  // frames[0] is frame 1: their size on screen, and the base image's packing
    int contentWidth = 0, contentHeight = 0;
    // The @2x and @4x images' own packings, by resolution (2, 4). A sheet packed with a border of a
    // fixed width is not the base packing scaled up; one without an entry here is.
    std::map<int, SheetPacking> variants;
};

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // 1-based frame numbers
    double time = 0;          // ms for the whole sequence; 0 shows the frames as stills
    int loopCount = 0;        // 0 loops forever; 1 plays once and stops on the last frame
};

class Sprite : public DisplayObject {
public:
    Sprite(std::shared_ptr<const ImageSheet> sheet, std::vector<SpriteSequence> sequences);

    // Selects a sequence by name and shows its first frame (does not start it). False if unknown.
    bool setSequence(const std::string& name);
    void play(double nowMs);
    void pause();
    // Advances the animation to the given clock time.
    void update(double nowMs);

    const std::string& sequence() const { return sequences_[current_].name; }
    int frame() const;  // the 1-based sheet frame shown now
    bool isPlaying() const { return playing_; }

    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;

private:
    std::shared_ptr<const ImageSheet> sheet_;
    std::vector<SpriteSequence> sequences_;
    size_t current_ = 0;
    size_t frameInSequence_ = 0;
    bool playing_ = false;
    double startedAt_ = 0;
};

struct Paint {
    Color color{1, 1, 1, 1};
    std::optional<Color> gradientTo;  // top-to-bottom gradient from color to gradientTo
};

class Circle : public DisplayObject {
public:
    explicit Circle(float radius) : radius(radius) {}
    float radius;
    Paint fill;
    Color stroke{0, 0, 0, 0};
    float strokeWidth = 0;
    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;
};

class RoundedRect : public DisplayObject {
public:
    RoundedRect(float width, float height, float cornerRadius = 0)
        : width(width), height(height), cornerRadius(cornerRadius) {}
    float width, height, cornerRadius;
    Paint fill;
    Color stroke{0, 0, 0, 0};
    float strokeWidth = 0;
    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;
};

// A polyline of a given width, in the object's local coordinates.
class Line : public DisplayObject {
public:
    Line(Vec2 from, Vec2 to) : points{from, to} {}
    std::vector<Vec2> points;
    Color color{1, 1, 1, 1};
    float width = 1;
    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;
};

class Text : public DisplayObject {
public:
    Text(std::string text, std::string font, float size) : text(std::move(text)), font(std::move(font)), size(size) {}
    std::string text, font;
    float size;
    Color color{1, 1, 1, 1};
    void draw(Renderer& r, const Affine& parentToPixels, float parentAlpha) const override;
};

// Whether a group draws this child of its own (hidden and fully transparent ones are passed over).
inline bool drawnInGroup(const DisplayObject& child) { return child.isVisible && child.alpha > 0; }

template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace eng
