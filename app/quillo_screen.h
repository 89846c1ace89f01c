#pragma once
// The splash scene `quilloScreen`: the maker's logo on white, then the sound module and the menus.
#include <optional>

#include "app/app.h"
#include "engine/scenes.h"

namespace tov {

class QuilloScreen : public eng::Scene {
public:
    explicit QuilloScreen(App& app) : app_(app) {}
    void create() override;
    void destroy() override;

private:
    App& app_;
    std::optional<eng::TimerId> timer_;
};

// The relaunch scene `dummyScene`: empty; once shown it removes the play scene that led here and
// goes straight on to a fresh one.
class DummyScene : public eng::Scene {
public:
    explicit DummyScene(App& app) : app_(app) {}
    void show(eng::Phase phase) override;

private:
    App& app_;
};

}  // namespace tov
