/*
 * Hands touches, keys and app life events to the attached listeners and remembers which listener
 * has captured which touch. Later phases of a captured touch go to its owner alone; other touches
 * and keys stop at the first listener that returns true, while system events reach the whole list.
 * A capture lasts until it is released, its listener is removed or the touch ends.
 */
#include "engine/input.h"

#include <algorithm>

namespace eng {

const char* systemEventName(SystemEventType t) {
    switch (t) {
        case SystemEventType::Suspended: return "applicationSuspend";
        case SystemEventType::Resumed: return "applicationResume";
        case SystemEventType::Exit: return "applicationExit";
    }
    return "unknown";
}

void Input::removeTouchListener(ListenerId id) {
    touch_.remove(id);
    std::erase_if(focus_, [&](const Focus& f) { return f.listener == id; });
}

void Input::setFocus(ListenerId listener, int touchId) {
    // Dropping the old entry first keeps at most one owner per touch, so the newest capture wins.
    releaseFocus(touchId);
    focus_.push_back({touchId, listener});
}

void Input::releaseFocus(int touchId) {
    std::erase_if(focus_, [&](const Focus& f) { return f.touchId == touchId; });
}

bool Input::hasFocus(int touchId) const {
    return std::any_of(focus_.begin(), focus_.end(), [&](const Focus& f) { return f.touchId == touchId; });
}

void Input::dispatchTouch(const TouchEvent& e) {
    auto focused = std::find_if(focus_.begin(), focus_.end(), [&](const Focus& f) { return f.touchId == e.touchId; });
    // A Began phase is offered to the whole list even if the id is captured.
    if (focused != focus_.end() && e.phase != TouchPhase::Began) {
        const ListenerId owner = focused->listener;
        touch_.each([&](ListenerId id, TouchListener& fn) {
            if (id != owner) return false;
            fn(e);
            return true;
        });
    } else {
        touch_.each([&](ListenerId, TouchListener& fn) { return fn(e); });
    }
    // Released only after delivery, so the owner still receives the final phase.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) releaseFocus(e.touchId);
}

bool Input::dispatchKey(const KeyEvent& e) {
    bool handled = false;
    key_.each([&](ListenerId, KeyListener& fn) { return handled = fn(e); });
    return handled;
}

void Input::dispatchSystem(const SystemEvent& e) {
    system_.each([&](ListenerId, SystemListener& fn) {
        fn(e);
        return false;
    });
}

}  // namespace eng
