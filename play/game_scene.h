#pragma once
// The play scene `game`: plays the hole in state.level, built anew on every entry.
#include <memory>
#include <optional>

#include "app/app.h"
#include "engine/scenes.h"
#include "play/keyboard_aim.h"
#include "play/play.h"

namespace tov {

class GameScene : public eng::Scene {
public:
    explicit GameScene(App& app);
    ~GameScene() override;

    void create() override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;
    void destroy() override;

    Play& play() { return *play_; }
    // The keys' aim (made when the hole shows).
    KeyboardAim& keyboardAim() { return *keyboardAim_; }

private:
    bool onKey(const eng::KeyEvent& e);
    void onSystemEvent(const eng::SystemEvent& e);
    void detachAll();

    App& app_;
    std::unique_ptr<Play> play_;
    bool hasCourse_ = false;
    std::optional<eng::ListenerId> keyListener_, systemListener_;
    std::unique_ptr<KeyboardAim> keyboardAim_;
};

}  // namespace tov
