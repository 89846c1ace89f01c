/*
 * Puts the game together: options become engine settings, then the constructor builds the engine,
 * the record, the app and the scenes in that order, as each step uses the ones before it. The
 * scene factories make their scenes on demand from the shared app. The destructor takes the scenes
 * down before the members go.
 */
#include "game/tovarin.h"

#include "app/config.h"
#include "courses/layouts.h"
#include "app/quillo_screen.h"
#include "menus/main_menu.h"
#include "play/game_scene.h"

namespace tov {

std::filesystem::path defaultAssetsDir() {
    const auto exe = eng::executableDir();
    std::error_code ec;
    // The error_code overload makes a folder that cannot be examined count as absent instead of
    // throwing.
    if (std::filesystem::is_directory(exe / "assets", ec)) return exe / "assets";
    // From "/opt/tov/bin" this gives "/opt/tov/share/tovarin"; the ".." is resolved in the text
    // alone, without following links.
    const auto installed = (exe / ".." / "share" / "tovarin").lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    // With neither folder present the first candidate is still returned, so the caller always gets
    // a path, though not always an existing one.
    return exe / "assets";
}

eng::EngineOptions engineOptions(const Options& o, std::optional<std::filesystem::path> assetsDir) {
    eng::EngineOptions e;
    e.headless = o.headless;
    e.assetsDir = assetsDir ? *assetsDir : defaultAssetsDir();
    e.dataDir = o.dataDir;
    e.scriptFile = o.script;
    e.seed = o.seed;
    e.screenshotsDir = o.screenshots;
    e.traceFile = o.trace;
    e.pixelWidth = o.width;
    e.pixelHeight = o.height;
    const auto font = e.assetsDir / config::kFontFile;
    // Both font names lead to the same file.
    e.fonts = {{"BigNoodleTitling", font}, {"big_noodle_titling", font}};
    return e;
}

Tovarin::Tovarin(eng::EngineOptions options, std::optional<int> startHole,
                 std::shared_ptr<const CourseLibrary> courses) {
    // Must come before the next line, which moves options away and may leave assetsDir empty.
    if (!courses) courses = CourseLibrary::load(options.assetsDir / "courses");
    engine_ = std::make_unique<eng::Engine>(std::move(options));
    eng::Engine& engine = *engine_;

    // 1. The status bar stays hidden. 2. On Android the game-services sign-in would start here.
    engine.setStatusBarHidden(true);

    // 3, 4. The record: loaded, or built and saved on the first start.
    recordFile_ = std::make_unique<RecordFile>(engine.documentsDir());
    state_ = recordFile_->loadAtStartup([&](const std::string& l) { engine.console(l); });
    app_ = std::make_unique<App>(App{engine, state_, *recordFile_, std::move(courses), nullptr, makeImageSheets()});

    eng::SceneManager& scenes = engine.scenes();
    scenes.registerScene(config::kSplashScene, [this] { return std::make_unique<QuilloScreen>(*app_); });
    scenes.registerScene(config::kMenuScene, [this] { return std::make_unique<MainMenu>(*app_); });
    scenes.registerScene(config::kGameScene, [this] { return std::make_unique<GameScene>(*app_); });
    scenes.registerScene(config::kRelaunchScene, [this] { return std::make_unique<DummyScene>(*app_); });

    // 5. The first scene, without a transition: the splash, or straight to a hole for development.
    if (startHole) {
        // Hole and cup go into the record before the scene is requested, so they agree by the time
        // it is built.
        state_.level = *startHole;
        state_.cupSelected = cupOfHole(*startHole);
        scenes.gotoScene(config::kGameScene);
    } else {
        scenes.gotoScene(config::kSplashScene);
    }
    engine.scenes().update(engine.now());
}

Tovarin::~Tovarin() {
    // Members are destroyed in reverse order, app_ before engine_, so scenes left in the engine
    // would outlive the app they refer to.
    engine_->scenes().removeAll();  // scenes hold the app: they go first
}

}  // namespace tov
