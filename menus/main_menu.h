#pragma once
// The menu scene `mainMenu`.
#include <optional>

#include "app/app.h"
#include "engine/scenes.h"

namespace tov {

class MainMenu : public eng::Scene {
public:
    explicit MainMenu(App& app) : app_(app) {}
    void create() override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;
    void destroy() override;

private:
    void detach();
    App& app_;
    std::optional<eng::ListenerId> touch_, key_, system_;
    bool leaving_ = false;
};

}  // namespace tov
