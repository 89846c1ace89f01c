/*
 * Routes each touch event either to the button it began on or to the Input listeners. The choice
 * is made at Began and kept in onButton_ until Ended or Cancelled.
 */
#include "engine/touch_router.h"

namespace eng {

void TouchRouter::touch(TouchPhase phase, Vec2 at, const std::shared_ptr<Group>& stage, Input& input) {
    if (phase == TouchPhase::Began) {
        down_ = true;
        start_ = at;
    } else if (!down_) {
        return;  // a move or release with nothing held
    }
    last_ = at;
    TouchEvent e{phase, at.x, at.y, start_.x, start_.y, 0};
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (ends) down_ = false;
    if (phase == TouchPhase::Began) {
        auto b = buttonAt(stage, at);
        onButton_ = static_cast<bool>(b);
        button_ = b;
        if (b && b->enabled()) b->setPressedLook(true);
    }
    if (onButton_) {
        // If the button is gone, lock gives null and the rest of the touch is swallowed, not
        // passed to the listeners.
        auto b = button_.lock();
        if (b && b->enabled()) {
            const bool inside = b->contains(at);
            b->setPressedLook(inside && !ends);
            if (phase == TouchPhase::Ended && inside) b->press();
        } else if (b) {
            b->setPressedLook(false);
        }
        if (ends) onButton_ = false;
        return;
    }
    input.dispatchTouch(e);
}

}  // namespace eng
