#include "menus/main_menu.h"

#include "app/config.h"
#include "engine/game_services.h"
#include "play/bodies.h"

namespace tov {

namespace {

// The ground the decorative balls bounce on: a low hump across the bottom of the screen.
const std::vector<eng::Vec2> kGround = {{-317, 38}, {-198, 6}, {-110, -7}, {3, -12}, {111, -7}, {199, 6}, {318, 38}};
constexpr std::uint16_t kBallCategory = 1, kGroundCategory = 2;

}  // namespace

MainMenu::~MainMenu() { detach(); }

void MainMenu::create() {
    Record& state = app_.state;
    eng::Engine& engine = app_.engine;
    menu_ = std::make_unique<Menu>(app_, view());
    Menu& m = *menu_;

    // 1.
    state.firstStart = false;
    // 2.
    m.world = engine.newPhysicsWorld({0, 9});
    // 3.
    buildGround();
    // 4.
    m.setTiles("backgroundMenu.png");
    // 5.
    if (engine.platformName() != "Android") startMenuSignIn(m);
    // 6.
    m.ballTimer = engine.timers().performWithDelay(250, [this] { launchBall(); }, 0);
    // 7. The switches' images are picked from the record when the title is built.
    // 8. Entry rule: the play scene asks for the hole grid, or for the achievements screen whose
    // back button leads to the hole grid.
    if (state.fromGame) {
        state.fromGame = false;
        if (state.toAch) {
            state.toAch = false;
            m.achievementsFrom = MenuScreen::Holes;
            entryScreen_ = MenuScreen::Achievements;
        } else {
            entryScreen_ = MenuScreen::Holes;
        }
    } else {
        entryScreen_ = MenuScreen::Title;
    }
    state.toAch = false;
}

void MainMenu::buildGround() {
    Menu& m = *menu_;
    m.ground = eng::make<eng::Group>();
    m.ground->id = "ground";
    // The middle of its width at x 240, its lowest points 24 below the bottom edge.
    m.ground->x = 240 - (kGround.front().x + kGround.back().x) / 2;
    m.ground->y = m.bottom() + 24 - 38;
    m.pinned(m.ground, eng::EdgeX::None, eng::EdgeY::Bottom);
    m.backgroundLayer->insert(m.ground);
    eng::BodyDef def;
    def.type = eng::BodyType::Static;
    eng::FixtureDef f;
    f.polygon = kGround;
    f.friction = 0.2f;
    f.bounce = 0.5f;
    f.density = 1;
    f.filter = {kGroundCategory, kBallCategory, 0};
    m.groundBody = m.world->addBody(m.ground, def, {f});
}

void MainMenu::launchBall() {
    Menu& m = *menu_;
    eng::Random& random = app_.engine.random();
    static const char* const looks[4] = {"ball", "ballSwing", "ballBoth", "ballPower"};
    const std::string look = looks[random.range(0, 3)];
    const bool fromLeft = random.range(0, 1) == 0;
    const float x = fromLeft ? m.left() - 50 : m.right() + 50;
    const float y = static_cast<float>(random.range(20, 250));

    auto ball = std::make_shared<eng::Sprite>(m.app.sheets.ball, spriteSequences(ballSequences()));
    ball->setSequence(look);
    ball->id = "menuBall";
    ball->x = x;
    ball->y = y;
    ball->xScale = ball->yScale = 0.5f;
    m.ballLayer->insert(ball);

    eng::FixtureDef f;
    f.radius = 8;
    f.density = 1;
    f.friction = 0.1f;
    f.bounce = 0.4f;
    f.filter = {kBallCategory, kGroundCategory, 0};
    auto body = m.world->addBody(ball, eng::BodyDef{}, {f});
    const float k = static_cast<float>(random.range(-2, -1));
    // Pushed a little off centre, so that it spins as it flies.
    if (fromLeft) body->applyLinearImpulse(1, k, x, y + 1);
    else body->applyLinearImpulse(-1, k, x, y - 1);

    eng::TweenDef fade;
    fade.to.alpha = 0;
    fade.delay = 2500;
    fade.time = 1000;
    fade.tag = Menu::kBallTag;
    fade.onComplete = [weak = std::weak_ptr<eng::Sprite>(ball)] {
        if (auto b = weak.lock()) b->removeSelf();
    };
    app_.engine.tweens().to(ball, fade);
}

void MainMenu::show(eng::Phase phase) {
    eng::Input& input = app_.engine.input();
    Menu& m = *menu_;
    if (phase == eng::Phase::Will) {
        key_ = input.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
        // The scene this one replaces has let go of its tweens by now: the entry screen fades in.
        m.menuScreen = entryScreen_;
        showScreen(m);
        return;
    }
    m.quitEnabled = true;
    system_ = input.addSystemListener([this](const eng::SystemEvent& e) { onSystemEvent(e); });
    app_.engine.scenes().removeHidden();
}

void MainMenu::hide(eng::Phase phase) {
    if (!menu_) return;
    Menu& m = *menu_;
    if (phase == eng::Phase::Will) {
        app_.engine.tweens().cancelTag(Menu::kTag);
        app_.engine.tweens().cancelTag(Menu::kBallTag);
        detach();
        if (m.ballTimer) app_.engine.timers().cancel(*m.ballTimer);
        m.ballTimer.reset();
        m.quitEnabled = false;
    } else {
        m.enableButtons(false);
        m.removeScreen();
        for (auto& l : m.socialLinks) l->removeSelf();
        m.socialLinks.clear();
        if (m.rateButton) m.rateButton->removeSelf();
        m.rateButton.reset();
    }
}

void MainMenu::destroy() {
    detach();
    if (menu_ && menu_->ballTimer) app_.engine.timers().cancel(*menu_->ballTimer);
}

void MainMenu::detach() {
    eng::Input& input = app_.engine.input();
    if (key_) input.removeKeyListener(*key_);
    if (system_) input.removeSystemListener(*system_);
    key_.reset();
    system_.reset();
}

bool MainMenu::onKey(const eng::KeyEvent& e) {
    if (e.keyName != "back") return false;
    // The services' achievements view takes the back key while it shows.
    eng::GameServices& gs = eng::gameServices(app_.engine);
    if (gs.achievementsShowing()) {
        if (e.phase == eng::KeyPhase::Up) gs.closeAchievements();
        return true;
    }
    // The back key never moves between menu screens: it only asks to quit.
    if (e.phase == eng::KeyPhase::Up && menu_->quitEnabled && !app_.engine.alertOpen()) {
        app_.engine.showAlert("Quit?", "Are you sure?", {"Yes", "No"}, [this](int button) {
            if (button == 1) app_.engine.requestExit();
        });
    }
    return true;
}

void MainMenu::onSystemEvent(const eng::SystemEvent& e) {
    switch (e.type) {
        case eng::SystemEventType::Suspended:
            app_.console("Menu suspended");
            loadSfx(app_).suspend();
            break;
        case eng::SystemEventType::Resumed:
            app_.console("Menu resumed");
            loadSfx(app_).resume();
            if (app_.engine.platformName() != "Android") startMenuSignIn(*menu_);
            break;
        case eng::SystemEventType::Exit:
            app_.console("Menu exit");
            app_.save();
            break;
    }
}

}  // namespace tov
