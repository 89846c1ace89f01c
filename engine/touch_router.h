#pragma once
// A touch from its start to its end. One that begins on a button belongs to the button: it shows
// pressed while the finger is inside and releasing inside presses it. Any other goes to the
// touch listeners.
#include <memory>

#include "engine/button.h"
#include "engine/input.h"

namespace eng {

class TouchRouter {
public:
    void touch(TouchPhase phase, Vec2 at, const std::shared_ptr<Group>& stage, Input& input);
    bool down() const { return down_; }  // a touch is in progress
    Vec2 last() const { return last_; }  // where it was last

private:
    std::weak_ptr<Button> button_;  // the button that took the current touch
    bool onButton_ = false;
    bool down_ = false;
    Vec2 start_, last_;
};

}  // namespace eng
