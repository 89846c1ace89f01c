/*
 * Runs one hole from entry to exit. The constructor makes the physics world and the play state,
 * create() builds the layers and fills them, and show() connects the input. Leaving stops the
 * world, tweens and timers first and drops the buttons and course geometry afterwards. hasCourse_
 * carries what create() found to show(), so a hole without a course gets no handlers. Play, key
 * and system listeners share one teardown, detachAll().
 */
#include "play/game_scene.h"

#include "app/config.h"
#include "courses/layouts.h"
#include "play/course_builder.h"
#include "play/boosts.h"
#include "play/hud.h"
#include "play/services.h"

namespace tov {

GameScene::GameScene(App& app) : app_(app) {
    eng::Engine& engine = app.engine;
    engine.setStatusBarHidden(true);
    auto world = engine.newPhysicsWorld({0, 0});
    world->setContinuous(true);
    play_ = std::make_unique<Play>(app, std::move(world));
    play_->s.courseGeometry = std::make_unique<PhysicsData>(physicsData(*app.courses, 1));
    // Stays false until show(), so the back key cannot open the quit question while the scene is
    // still coming in.
    play_->s.quitEnabled = false;
}

GameScene::~GameScene() { detachAll(); }

void GameScene::create() {
    eng::Engine& engine = app_.engine;
    HoleState& s = play_->s;
    s.level = app_.state.level;

    engine.random().seedFromClock();
    engine.setBackgroundColor({0, 0, 0, 1});
    if (engine.platformName() != "Android") startServicesSignIn(*play_);

    s.courseLayer = eng::make<eng::Group>();
    s.ballLayer = eng::make<eng::Group>();
    s.hudLayer = eng::make<eng::Group>();
    s.overlayLayer = eng::make<eng::Group>();

    // The range test stands before the lookup, so the course name is not asked for when the level
    // lies outside 1 to kCourseHoles.
    hasCourse_ = s.level >= 1 && s.level <= kCourseHoles && s.courseGeometry->has(play_->courseName());
    if (!hasCourse_) {
        // A hole whose course is not built yet: say so and go back to the grid of its cup.
        app_.console("Hole " + std::to_string(s.level) + " has no course yet");
        if (engine.headless()) engine.failRun(3);
        // A level without a course can still belong to a cup, which the menu then opens at; for a
        // level outside 1 to kHoleCount the earlier selection stays.
        if (s.level >= 1 && s.level <= kHoleCount) {
            app_.state.cupSelected = cupOfHole(s.level);
            app_.state.seasonSelected = seasonOfCup(app_.state.cupSelected);
        }
        app_.state.fromGame = true;
        engine.scenes().gotoScene(config::kMenuScene);
        return;
    }

    buildBackground(*play_, app_.state.cupSelected);
    buildCourseImage(*play_);
    s.highScore = app_.state.hole(s.level).highScore;
    buildScoreLine(*play_);
    buildHud(*play_);
    buildCourse(*play_);

    for (const auto& layer : {s.courseLayer, s.ballLayer, s.hudLayer, s.overlayLayer}) view()->insert(layer);
}

void GameScene::show(eng::Phase phase) {
    // Input waits for the Did phase. A hole without a course is already on its way to the menu and
    // must not start play.
    if (phase != eng::Phase::Did || !hasCourse_) return;
    HoleState& s = play_->s;
    s.quitEnabled = true;
    // A hole with a tutorial opens with its panel; play starts when it closes.
    if (!play_->rules().hasTutorial(s.level)) play_->attachPlayHandlers();
    eng::Input& input = app_.engine.input();
    keyboardAim_ = std::make_unique<KeyboardAim>(*play_);
    keyListener_ = input.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
    systemListener_ = input.addSystemListener([this](const eng::SystemEvent& e) { onSystemEvent(e); });
    app_.engine.scenes().removeHidden();
}

void GameScene::hide(eng::Phase phase) {
    HoleState& s = play_->s;
    if (phase == eng::Phase::Will) {
        play_->world->pause();
        // Tween and timer callbacks hold a reference to the play state, so both kinds are
        // cancelled here, while that state still exists.
        app_.engine.tweens().cancelAll();
        detachAll();
        s.holeTimers.cancelAll();
    } else {
        for (auto* list : {&s.hudButtons, &s.pauseButtons, &s.holeEndButtons}) {
            for (auto& b : *list)
                if (b) b->removeSelf();
            list->clear();
        }
        s.courseGeometry.reset();
    }
}

void GameScene::destroy() { detachAll(); }

// Runs from hide(), destroy() and the destructor, so it must bear repeating: the ids are reset
// after removal, and a second call skips those listeners.
void GameScene::detachAll() {
    if (!play_) return;
    play_->detachPlayHandlers();
    eng::Input& input = app_.engine.input();
    if (keyListener_) input.removeKeyListener(*keyListener_);
    if (systemListener_) input.removeSystemListener(*systemListener_);
    keyListener_.reset();
    systemListener_.reset();
}

bool GameScene::onKey(const eng::KeyEvent& e) {
    // Aiming has first claim on a key. Of the rest only "back" is handled: all its phases are
    // consumed, but the question opens on release alone, and not over another alert.
    if (keyboardAim_ && keyboardAim_->onKey(e)) return true;
    if (e.keyName != "back") return false;
    if (e.phase == eng::KeyPhase::Up && play_->s.quitEnabled && !app_.engine.alertOpen()) {
        app_.engine.showAlert("Quit?", "Are you sure?", {"Yes", "No"}, [this](int button) {
            // Only answer 1 exits; any other answer leaves the hole as it was.
            if (button == 1) app_.engine.requestExit();
        });
    }
    return true;
}

void GameScene::onSystemEvent(const eng::SystemEvent& e) {
    app_.console(eng::systemEventName(e.type));
    switch (e.type) {
        case eng::SystemEventType::Suspended: loadSfx(app_).suspend(); break;
        case eng::SystemEventType::Resumed:
            loadSfx(app_).resume();
            if (app_.engine.platformName() != "Android") startServicesSignIn(*play_);
            break;
        case eng::SystemEventType::Exit: app_.save(); break;
    }
}

}  // namespace tov
