/*
 * Switches a button between two images and finds buttons in a tree of groups. Children are kept
 * bottom to top, so hit testing walks them backwards while listing walks them forwards. Both treat
 * a button as a leaf and never look inside it.
 */
#include "engine/button.h"

namespace eng {

Button::Button(std::string buttonId, const std::string& normal, const std::string& pressed, float width, float height,
               Press onPress)
    : normal_(std::make_shared<Image>(normal, width, height)),
      pressed_(std::make_shared<Image>(pressed, width, height)),
      width_(width),
      height_(height),
      onPress_(std::move(onPress)) {
    id = std::move(buttonId);
    insert(normal_);
    insert(pressed_);
    pressed_->isVisible = false;
}

void Button::setPressedLook(bool on) {
    pressedLook_ = on;
    normal_->isVisible = !on;
    pressed_->isVisible = on;
}

bool Button::contains(Vec2 p) const {
    // The point is brought into the button's own space, where the box is centred on 0 and its
    // edges count: a width of 84 accepts x from -42 to 42.
    const Vec2 local = worldTransform().inverse().apply(p);
    return local.x >= -width_ / 2 && local.x <= width_ / 2 && local.y >= -height_ / 2 && local.y <= height_ / 2;
}

namespace {

// One hidden or fully transparent ancestor hides the object, so the walk goes on past the group
// the search began in.
bool visibleInStage(const DisplayObject& o) {
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (!p->isVisible || p->alpha <= 0) return false;
    return true;
}

std::shared_ptr<Button> search(const std::shared_ptr<Group>& g, Vec2 p) {
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!(*it)->isVisible) continue;
        if (auto b = std::dynamic_pointer_cast<Button>(*it)) {
            if (visibleInStage(*b) && b->contains(p)) return b;
            continue;
        }
        if (auto sub = std::dynamic_pointer_cast<Group>(*it))
            if (auto hit = search(sub, p)) return hit;
    }
    return nullptr;
}

// Going down from the root, a hidden group cuts off its whole branch, so no walk up the parents is
// needed; the root itself isn't checked.
void collect(const std::shared_ptr<Group>& g, std::vector<std::shared_ptr<Button>>& out) {
    for (const auto& child : g->children()) {
        if (!child->isVisible || child->alpha <= 0) continue;
        if (auto b = std::dynamic_pointer_cast<Button>(child)) out.push_back(b);
        else if (auto sub = std::dynamic_pointer_cast<Group>(child)) collect(sub, out);
    }
}

}  // namespace

std::vector<std::shared_ptr<Button>> visibleButtons(const std::shared_ptr<Group>& root) {
    std::vector<std::shared_ptr<Button>> out;
    if (root) collect(root, out);
    return out;
}

std::shared_ptr<Button> buttonAt(const std::shared_ptr<Group>& root, Vec2 p) { return search(root, p); }

}  // namespace eng
