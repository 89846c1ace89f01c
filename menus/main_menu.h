#pragma once
// The menu scene `mainMenu`: the title screen with its settings and panels, the season, cup and
// hole selection, the achievements screen and the maker's other titles, over a field of bouncing
// decorative balls.
#include <memory>
#include <optional>

#include "app/app.h"
#include "engine/scenes.h"
#include "menus/menu.h"

namespace tov {

class MainMenu : public eng::Scene {
public:
    explicit MainMenu(App& app) : app_(app) {}
    ~MainMenu() override;
    void create() override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;
    void destroy() override;

    Menu& menu() { return *menu_; }

private:
    void buildGround();
    void launchBall();
    bool onKey(const eng::KeyEvent& e);
    void onSystemEvent(const eng::SystemEvent& e);
    void detach();

    App& app_;
    std::unique_ptr<Menu> menu_;
    MenuScreen entryScreen_ = MenuScreen::Title;
    std::optional<eng::ListenerId> key_, system_;
};

}  // namespace tov
