/*
 * Holds the context the play scene works in and switches its touch and frame listeners on and off.
 * Each stored listener id doubles as the attached flag, so a second attach adds nothing and a
 * detach clears the way for the next attach.
 */
#include "play/play.h"

#include "play/aiming.h"
#include "play/ball_update.h"

namespace tov {

Play::Play(App& a, std::shared_ptr<eng::PhysicsWorld> w)
    : app(a), engine(a.engine), world(std::move(w)), s(a.engine.timers()) {}

void Play::attachPlayHandlers() {
    if (!touchListener_)
        touchListener_ = engine.input().addTouchListener([this](const eng::TouchEvent& e) {
            onTouch(*this, e);
            return true;
        });
    if (!frameListener_) frameListener_ = engine.addFrameListener([this] { onFrame(*this); });
}

void Play::detachPlayHandlers() {
    if (touchListener_) engine.input().removeTouchListener(*touchListener_);
    if (frameListener_) engine.removeFrameListener(*frameListener_);
    touchListener_.reset();
    frameListener_.reset();
}

}  // namespace tov
