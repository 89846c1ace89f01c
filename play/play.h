#pragma once
// The context every part of the play scene works in: the app, the hole's physics world and the
// shared hole state, plus attaching and detaching the play handlers as a pair.
#include <memory>
#include <optional>

#include "app/app.h"
#include "play/hole_state.h"

namespace tov {

class Play {
public:
    Play(App& app, std::shared_ptr<eng::PhysicsWorld> world);

    App& app;
    eng::Engine& engine;
    std::shared_ptr<eng::PhysicsWorld> world;
    HoleState s;

    // onTouch and onFrame, attached and detached together.
    void attachPlayHandlers();
    void detachPlayHandlers();
    bool playHandlersAttached() const { return touchListener_.has_value(); }
    std::optional<eng::ListenerId> touchListener() const { return touchListener_; }

    std::string courseName() const { return "level" + std::to_string(s.level); }
    // The rules of play of the holes and cups.
    const HoleRules& rules() const { return app.courses->rules(); }

private:
    std::optional<eng::ListenerId> touchListener_, frameListener_;
};

}  // namespace tov
