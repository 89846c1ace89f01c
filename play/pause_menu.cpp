#include "play/pause_menu.h"
#include "play/button_ids.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "app/config.h"
#include "app/sfx.h"
#include "engine/button.h"
#include "play/ball_update.h"
#include "play/boosts.h"
#include "play/hud.h"
#include "play/play.h"

namespace tov {

namespace {

constexpr float kButtonSource = 64;  // the menu's buttons are 64 x 64 sources shown at half size
constexpr double kAnimationMs = 200;
constexpr float kHidden = 0.001f;    // the scale the buttons grow from and shrink to

// pauseButtons slots (from 1) and where each sits: the top-left corner of its full-size image is
// at (screenRight - 50, screenBottom - offset).
enum Slot { kSound = 1, kMusic, kRestart, kList, kMainMenu, kResume, kAchievements };

struct MenuButton {
    const char* id;
    const char* normal;
    const char* pressed;
    float offset;
};

const std::array<MenuButton, 7>& menuButtons() {
    static const std::array<MenuButton, 7> buttons = {{
        {play_ids::kSoundButton, "soundOn.png", "soundOnPressed.png", 84},
        {play_ids::kMusicButton, "musicOn.png", "musicOnPressed.png", 118},
        {play_ids::kRestartButton, "reset.png", "resetPressed.png", 186},
        {play_ids::kListButton, "list.png", "listPressed.png", 220},
        {play_ids::kMainMenuBack, "buttonBack.png", "buttonBackPressed.png", 254},
        {play_ids::kPauseButton, "resume.png", "resumePressed.png", 50},
        {play_ids::kAchievements, "buttonAchievements.png", "buttonAchievementsPressed.png", 152},
    }};
    return buttons;
}

// The switches' images follow the record.
std::pair<std::string, std::string> switchImages(const char* what, bool on) {
    const std::string base = std::string(what) + (on ? "On" : "Off");
    return {base + ".png", base + "Pressed.png"};
}

// --- the menu's own moves --------------------------------------------------------------------
// Opening the menu freezes every tween of the hole, and the engine holds tweens made after the
// freeze as well; so the menu animates on a frame listener of its own.

struct Move {
    std::weak_ptr<eng::DisplayObject> target;
    std::optional<float> alpha, scale;  // where it ends up
    float fromAlpha = 1, fromScale = 1;
};

// The moves end with the hole: its physics world lives exactly as long as the play scene.
void animate(Play& play, std::vector<Move> moves, std::function<void()> done) {
    eng::Engine& engine = play.engine;
    for (Move& m : moves)
        if (auto t = m.target.lock()) {
            m.fromAlpha = t->alpha;
            m.fromScale = t->xScale;
        }
    auto listener = std::make_shared<eng::ListenerId>(0);
    const double start = engine.now();
    std::weak_ptr<eng::PhysicsWorld> hole = play.world;
    *listener = engine.addFrameListener([&engine, moves = std::move(moves), done = std::move(done), start, listener,
                                         hole] {
        if (hole.expired()) {
            engine.removeFrameListener(*listener);
            return;
        }
        const float k = static_cast<float>(std::clamp((engine.now() - start) / kAnimationMs, 0.0, 1.0));
        for (const Move& m : moves) {
            auto t = m.target.lock();
            if (!t || t->removed()) continue;
            if (m.alpha) t->alpha = m.fromAlpha + (*m.alpha - m.fromAlpha) * k;
            if (m.scale) t->xScale = t->yScale = m.fromScale + (*m.scale - m.fromScale) * k;
        }
        if (k >= 1) {
            engine.removeFrameListener(*listener);
            if (done) done();
        }
    });
}

eng::Button* asButton(const eng::DisplayRef& o) { return dynamic_cast<eng::Button*>(o.get()); }

eng::Button* hudButton(Play& play, HudSlot slot) {
    const auto i = static_cast<size_t>(slot) - 1;
    return i < play.s.hudButtons.size() ? asButton(play.s.hudButtons[i]) : nullptr;
}

void setPauseButtonsEnabled(Play& play, bool on) {
    for (auto& o : play.s.pauseButtons)
        if (auto* b = asButton(o)) b->setEnabled(on);
}

// The dimmed HUD pieces: undo, the three boosts and the score line's digits.
std::vector<Move> hudFade(Play& play, float alpha) {
    std::vector<Move> moves;
    for (size_t i = 1; i <= 4 && i < play.s.hudButtons.size(); ++i)
        if (play.s.hudButtons[i]) moves.push_back({play.s.hudButtons[i], alpha, std::nullopt});
    for (auto& d : play.s.hudDigits) moves.push_back({d, alpha, std::nullopt});
    return moves;
}

void pressMenuButton(Play& play, const std::string& id);

std::shared_ptr<eng::Button> makeMenuButton(Play& play, int slot) {
    const MenuButton& m = menuButtons()[slot - 1];
    std::string normal = m.normal, pressed = m.pressed;
    if (slot == kSound) std::tie(normal, pressed) = switchImages("sound", play.app.state.sound);
    if (slot == kMusic) std::tie(normal, pressed) = switchImages("music", play.app.state.music);
    const std::string id = m.id;
    auto b = std::make_shared<eng::Button>(id, normal, pressed, kButtonSource, kButtonSource,
                                           [&play, id](eng::Button&) { pressMenuButton(play, id); });
    const eng::Screen& sc = play.engine.screen();
    b->x = sc.screenRight() - 50 + kButtonSource / 2;
    b->y = sc.screenBottom() - m.offset + kButtonSource / 2;
    b->xScale = b->yScale = 0.5f;
    play.engine.edgePins().pin(b, eng::EdgeX::Right, eng::EdgeY::Bottom);
    return b;
}

// A switch changes its look by being replaced in the same place and list slot.
void replaceSwitch(Play& play, int slot) {
    auto& list = play.s.pauseButtons;
    if (list.size() < static_cast<size_t>(slot) || !list[slot - 1]) return;
    eng::DisplayRef old = list[slot - 1];
    auto fresh = makeMenuButton(play, slot);
    fresh->xScale = old->xScale;
    fresh->yScale = old->yScale;
    eng::Group* layer = old->parent();
    size_t at = 0;
    if (layer)
        while (at < layer->children().size() && layer->children()[at] != old) ++at;
    old->removeSelf();
    if (layer) layer->insert(at, fresh);
    list[slot - 1] = fresh;
}

void pause(Play& play) {
    HoleState& s = play.s;
    eng::Engine& engine = play.engine;

    // 1. The hole stands still.
    play.world->pause();
    engine.tweens().pauseAll();
    s.pauseReady = false;
    // 2.
    play.app.save();
    // 3.
    disableHudButtons(play);
    std::vector<Move> moves = hudFade(play, 0.5f);
    if (auto* p = hudButton(play, HudSlot::Pause)) p->isVisible = false;

    // 4. The dimmed screen and its title.
    auto dim = eng::make<eng::RoundedRect>(580.0f, 400.0f);
    dim->x = 240;
    dim->y = 160;
    dim->fill.color = {0, 0, 0, 1};
    dim->alpha = 0;
    auto title = eng::make<eng::Text>("GAME PAUSED", config::gameFontFor(engine.platformName()), 40.0f);
    title->x = 240;
    title->y = 70;
    title->alpha = 0;
    s.pauseOverlay = {dim, title};
    for (auto& o : s.pauseOverlay) s.overlayLayer->insert(o);
    moves.push_back({dim, 0.5f, std::nullopt});
    moves.push_back({title, 1.0f, std::nullopt});

    // 5. The buttons grow from nothing; they take presses once the menu is open.
    s.pauseButtons.clear();
    for (int slot = 1; slot <= 7; ++slot) {
        auto b = makeMenuButton(play, slot);
        b->xScale = b->yScale = kHidden;
        b->setEnabled(false);
        s.pauseButtons.push_back(b);
        s.overlayLayer->insert(b);
        moves.push_back({b, std::nullopt, 0.5f});
    }
    animate(play, std::move(moves), [&play] {
        HoleState& st = play.s;
        st.gamePaused = true;
        st.pauseReady = true;
        setPauseButtonsEnabled(play, true);
    });

    // 6.
    play.detachPlayHandlers();
    engine.trace("gamePaused", {{"stroke", s.strokeCount}});
}

void resume(Play& play) {
    HoleState& s = play.s;
    eng::Engine& engine = play.engine;

    // 1. The hole's tweens run on at once; the ball waits for the menu to close.
    engine.tweens().resumeAll();
    s.pauseReady = false;
    if (auto* undo = hudButton(play, HudSlot::Undo)) undo->setEnabled(false);

    // 2.
    std::vector<Move> moves = hudFade(play, 1.0f);
    for (auto& o : s.pauseOverlay) moves.push_back({o, 0.0f, std::nullopt});
    setPauseButtonsEnabled(play, false);
    for (auto& b : s.pauseButtons) moves.push_back({b, std::nullopt, kHidden});

    // 3.
    animate(play, std::move(moves), [&play] {
        HoleState& st = play.s;
        st.gamePaused = false;
        for (auto* list : {&st.pauseOverlay, &st.pauseButtons}) {
            for (auto& o : *list)
                if (o) o->removeSelf();
            list->clear();
        }
        if (auto* p = hudButton(play, HudSlot::Pause)) {
            p->setEnabled(true);
            p->isVisible = true;
        }
        for (HudSlot slot : {HudSlot::MegaPower, HudSlot::SniperPower, HudSlot::SwingPower})
            if (auto* b = hudButton(play, slot)) b->setEnabled(true);
        // After the first stroke, undo waits for the HUD to be enabled as a whole again.
        if (st.strokeCount != 1)
            if (auto* undo = hudButton(play, HudSlot::Undo)) undo->setEnabled(true);
        const auto tokens = static_cast<size_t>(HudSlot::Tokens) - 1;
        if (tokens < st.hudButtons.size() && st.hudButtons[tokens]) st.hudButtons[tokens]->isVisible = true;
        st.pauseReady = true;
        play.attachPlayHandlers();
        // The menu closes inside this frame's listeners, too late for the frame update to be called
        // in this frame: run it now, so that the sensor is on the ball and slopes and strips act
        // before the world's first step, as in every frame of play.
        onFrame(play);
        play.world->start();
        play.engine.trace("gameResumed", {{"stroke", st.strokeCount}});
    });
}

// Leaving the hole from the menu: nothing of it is kept, and the next scene's tweens must run.
void leave(Play& play, const char* scene, double fadeMs) {
    setPauseButtonsEnabled(play, false);
    play.engine.tweens().cancelAll();
    play.engine.tweens().resumeAll();
    play.engine.scenes().gotoScene(scene, fadeMs);
}

void pressMenuButton(Play& play, const std::string& id) {
    HoleState& s = play.s;
    Record& state = play.app.state;
    if (id == play_ids::kPauseButton) {
        buttonsFunction(play, id);
    } else if (id == play_ids::kSoundButton) {
        state.sound = !state.sound;
        play.app.save();
        replaceSwitch(play, kSound);
    } else if (id == play_ids::kMusicButton) {
        state.music = !state.music;
        if (state.music) loadSfx(play.app).musicOn();
        else loadSfx(play.app).musicOff();
        play.app.save();
        replaceSwitch(play, kMusic);
    } else if (id == play_ids::kRestartButton) {
        disableHudButtons(play);
        leave(play, config::kRelaunchScene, 50);
    } else if (id == play_ids::kListButton) {
        for (auto& b : s.hudButtons)
            if (b) b->removeSelf();
        s.hudButtons.clear();
        state.fromGame = true;
        leave(play, config::kMenuScene, 100);
    } else if (id == play_ids::kMainMenuBack) {
        leave(play, config::kMenuScene, 50);
    } else if (id == play_ids::kAchievements) {
        state.toAch = true;
        state.fromGame = true;
        leave(play, config::kMenuScene, 50);
    }
}

}  // namespace

void openPauseMenu(Play& play) {
    if (!play.s.pauseReady) return;
    if (play.s.gamePaused) resume(play);
    else pause(play);
}

}  // namespace tov
