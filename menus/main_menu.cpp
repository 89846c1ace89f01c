#include "menus/main_menu.h"

#include "app/config.h"

namespace tov {

// A plain title screen: a tap starts the hole in state.level. The season, cup and hole selection
// take its place with the menus.
void MainMenu::create() {
    Record& state = app_.state;
    state.firstStart = false;
    state.fromGame = false;
    state.toAch = false;
    app_.engine.setBackgroundColor({0.13f, 0.45f, 0.33f, 1});
    const std::string font = config::gameFontFor(app_.engine.platformName());
    auto title = eng::make<eng::Text>("TOVARIN", font, 64.0f);
    title->x = 240;
    title->y = 120;
    auto hint = eng::make<eng::Text>("Tap to play hole " + std::to_string(state.level), font, 24.0f);
    hint->x = 240;
    hint->y = 200;
    view()->insert(title);
    view()->insert(hint);
}

void MainMenu::show(eng::Phase phase) {
    if (phase != eng::Phase::Did) return;
    eng::Input& input = app_.engine.input();
    touch_ = input.addTouchListener([this](const eng::TouchEvent& e) {
        if (e.phase == eng::TouchPhase::Ended && !leaving_) {
            leaving_ = true;
            app_.engine.scenes().gotoScene(config::kGameScene, 100);
        }
        return true;
    });
    key_ = input.addKeyListener([this](const eng::KeyEvent& e) {
        if (e.keyName != "back") return false;
        if (e.phase == eng::KeyPhase::Up && !app_.engine.alertOpen())
            app_.engine.showAlert("Quit?", "Are you sure?", {"Yes", "No"}, [this](int b) {
                if (b == 1) app_.engine.requestExit();
            });
        return true;
    });
    system_ = input.addSystemListener([this](const eng::SystemEvent& e) {
        app_.console(eng::systemEventName(e.type));
        if (e.type == eng::SystemEventType::Exit) app_.save();
        else if (e.type == eng::SystemEventType::Suspended) loadSfx(app_).suspend();
        else loadSfx(app_).resume();
    });
    app_.engine.scenes().removeHidden();
}

void MainMenu::hide(eng::Phase phase) {
    if (phase == eng::Phase::Will) detach();
}

void MainMenu::destroy() { detach(); }

void MainMenu::detach() {
    eng::Input& input = app_.engine.input();
    if (touch_) input.removeTouchListener(*touch_);
    if (key_) input.removeKeyListener(*key_);
    if (system_) input.removeSystemListener(*system_);
    touch_.reset();
    key_.reset();
    system_.reset();
}

}  // namespace tov
