/*
 * Shows a logo, then loads the sounds and goes to the menus; a second scene only passes control on
 * to the game scene.
 */
#include "app/quillo_screen.h"

#include "app/config.h"

namespace tov {

void QuilloScreen::create() {
    app_.engine.setBackgroundColor({1, 1, 1, 1});
    auto logo = eng::make<eng::Image>("quilloLogo.png", 235.0f, 512.0f);
    logo->x = 240;
    logo->y = 160;
    logo->xScale = logo->yScale = 0.5f;
    view()->insert(logo);
    timer_ = app_.engine.timers().performWithDelay(1200, [this] {
        // The timer has fired, so its id is dropped and destroy() will not cancel it later.
        timer_.reset();
        loadSfx(app_);  // the music starts as the fade to the menus begins
        app_.engine.scenes().gotoScene(config::kMenuScene, 250);
    });
}

void QuilloScreen::destroy() {
    if (timer_) app_.engine.timers().cancel(*timer_);
    timer_.reset();
}

void DummyScene::show(eng::Phase phase) {
    // Acts once, when showing has finished.
    if (phase != eng::Phase::Did) return;
    app_.engine.scenes().removeHidden();
    app_.engine.scenes().gotoScene(config::kGameScene, 50);
}

}  // namespace tov
