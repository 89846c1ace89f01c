/*
 * Owns the parts of a running game and moves them forward one fixed frame at a time. Host lets the
 * backend call step and draw and hand in input through the inject methods, which check the
 * suspended state and an open alert before passing touches and keys on. A step goes through input,
 * timers, tweens, sprites, listeners, physics and scenes in that order, on a clock counted in
 * frames rather than read from the system. Leaving takes two stages: requestExit sets a mark, and
 * a later point in step sends the Exit event and sets finished_.
 */
#include "engine/engine.h"

#include "engine/game_services.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/backend.h"
#include "engine/still_layer.h"
#include "engine/window_settings.h"

namespace eng {

namespace {
constexpr double kFrameMs = 1000.0 / Screen::kFramesPerSecond;
}  // namespace

// What the backend drives: the engine's own events, frames and picture.
class Engine::Host : public BackendHost {
public:
    // Only stores the reference, as the engine is still under construction when this runs.
    explicit Host(Engine& e) : e_(e) {}
    const EngineOptions& options() const override { return e_.options_; }
    const std::filesystem::path& documentsDir() const override { return e_.documentsDir_; }
    Screen& screen() override { return e_.screen_; }
    void console(const std::string& line) override { e_.console(line); }
    void trace(const std::string& event, nlohmann::json fields) override { e_.trace(event, std::move(fields)); }
    void step() override { e_.step(); }
    bool finished() const override { return e_.finished_; }
    bool suspended() const override { return e_.suspended_; }
    bool scripted() const override { return e_.scriptLoaded_; }
    void quit() override { e_.requestExit(); }
    const Group& stage() const override { return *e_.stage_; }
    Color background() const override { return e_.background_; }
    void draw() override { e_.draw(); }
    void touch(TouchPhase phase, Vec2 p) override { e_.injectTouch(phase, p.x, p.y); }
    void key(const std::string& name, KeyPhase phase, bool shift) override { e_.injectKey(name, phase, shift); }
    void system(SystemEventType type) override { e_.injectSystem(type); }
    void resized(int w, int h) override { e_.resizeScreen(w, h); }
    void toggleFullscreen() override { e_.setFullscreen(!e_.fullscreen()); }

private:
    Engine& e_;
};

// --- Random -------------------------------------------------------------------------------------

void Random::seedFromClock() {
    if (fixedSeed_) {
        // Starts the fixed sequence over, so a given seed yields the same numbers again.
        gen_.seed(*fixedSeed_);
        return;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    gen_.seed(static_cast<std::uint64_t>(seconds));
}

int Random::range(int lo, int hi) {
    // uniform_int_distribution needs lo <= hi; both ends can come up.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

// --- Engine -------------------------------------------------------------------------------------

Engine::Engine(EngineOptions options) : Engine(std::move(options), nullptr) {}

Engine::Engine(EngineOptions options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)),
      stage_(std::make_shared<Group>()),
      scenes_(std::make_unique<SceneManager>(*stage_)),
      random_(options_.seed),
      textMetrics_(std::make_unique<TextMetrics>(options_.fonts)),
      alerts_(*stage_, options_.fonts.empty() ? std::string() : options_.fonts.begin()->first,
              [this](const std::string& font, float size, const std::string& t) { return textWidth(font, size, t); }),
      host_(std::make_unique<Host>(*this)),
      backend_(backend ? std::move(backend) : makeBackend(options_)) {
    screen_.setPixelSize(options_.pixelWidth, options_.pixelHeight);

    if (options_.dataDir)
        documentsDir_ = *options_.dataDir;
    else
        documentsDir_ = userDataDir().value_or(std::filesystem::current_path());
    // Taking the error code keeps a failure here from throwing out of the constructor.
    std::error_code ec;
    if (!options_.documentsInMemory) std::filesystem::create_directories(documentsDir_, ec);

    if (options_.traceFile) {
        traceOut_.open(*options_.traceFile, std::ios::trunc);
        if (!traceOut_) console("Trace file cannot be written: " + options_.traceFile->string());
    }
    if (options_.scriptFile) {
        script_.emplace(loadScript(*options_.scriptFile), scriptHost());
        scriptLoaded_ = true;
    }

    scenes_->onShown([this](const std::string& name) {
        trace("sceneShown", {{"scene", name}});
        // Only marked here: which images the new scene uses is known once it has been drawn, so
        // draw does the releasing.
        releaseUndrawnImages_ = true;
    });

    // Comes last, so that the backend gets an engine whose screen, folders, trace and script are
    // set up.
    backend_->open(*host_);
}

VisibleEdges Engine::visibleEdges() const {
    return {screen_.screenLeft(), screen_.screenTop(), screen_.screenRight(), screen_.screenBottom()};
}

void Engine::resizeScreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth == screen_.pixelWidth() && pixelHeight == screen_.pixelHeight()) return;
    // Must be read before setPixelSize, since visibleEdges works from the current screen and
    // follow needs the difference.
    const VisibleEdges before = visibleEdges();
    screen_.setPixelSize(pixelWidth, pixelHeight);
    edgePins_.follow(before, visibleEdges());
    backend_->screenResized();
    trace("screenResized", {{"width", screen_.pixelWidth()}, {"height", screen_.pixelHeight()}});
}

bool Engine::fullscreen() const { return backend_->fullscreen(); }

void Engine::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    std::string whyNot;
    if (!backend_->setFullscreen(on, whyNot)) {
        console("Fullscreen cannot be changed: " + whyNot);
        return;
    }
    // Saved only after the change worked. Loading first keeps whatever else the settings hold. A
    // failed save is reported, but the new mode stands.
    WindowSettings settings = WindowSettings::load(documentsDir_);
    settings.fullscreen = on;
    if (!settings.save(documentsDir_)) console("Window settings not saved in " + documentsDir_.string());
    trace("fullscreenChanged", {{"fullscreen", on}});
}

Engine::~Engine() {
    textMetrics_.reset();
    scenes_.reset();  // scenes first: they hold worlds and display objects
    gameServices_.reset();
    // Opened through the backend, so it is let go before it.
    audio_.reset();
    backend_.reset();  // the window last
}

GameServices& Engine::gameServices() {
    if (!gameServices_) gameServices_ = std::make_unique<GameServices>(*this);
    return *gameServices_;
}

std::shared_ptr<PhysicsWorld> Engine::newPhysicsWorld(Vec2 gravity) {
    auto w = std::make_shared<PhysicsWorld>(gravity);
    // worlds_ holds weak references: a world is stepped for as long as someone else keeps it
    // alive, in order of creation.
    worlds_.push_back(w);
    return w;
}

Audio& Engine::audio() {
    // Opened on first use. The callback reads frame_ at the time it is called, and that count
    // includes suspended frames.
    if (!audio_) audio_ = backend_->openAudio([this] { return frame_; }, [this](const std::string& l) { console(l); });
    return *audio_;
}

void Engine::play(const std::shared_ptr<Sprite>& sprite) {
    sprite->play(now_);
    // A second play lists the sprite twice, which changes nothing on screen, as update sets the
    // frame from absolute time.
    sprites_.push_back(sprite);
}

float Engine::textWidth(const std::string& font, float size, const std::string& text) {
    return textMetrics_->width(font, size, text);
}

void Engine::console(const std::string& line) { std::cout << line << std::endl; }

void Engine::trace(const std::string& event, nlohmann::json fields) {
    if (!traceOut_.is_open()) return;
    nlohmann::json j = {{"frame", frame_}, {"event", event}};
    // A field named frame or event would replace the value set above.
    for (auto& [k, v] : fields.items()) j[k] = v;
    traceOut_ << j.dump() << '\n';
    // Flushed line by line, so the events written so far are in the file even if the process ends
    // abruptly.
    traceOut_.flush();
}

void Engine::showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       std::function<void(int)> onButton) {
    // Modal: the finger that was down when it opened is taken away before it can strike or press.
    cancelTouch();
    // Must follow cancelTouch, which does nothing once an alert is open.
    alerts_.show(title, message, buttons, std::move(onButton));
    trace("alertOpened", {{"title", title}});
}

void Engine::openURL(const std::string& url) { backend_->openURL(url); }

std::string Engine::platformName() const { return options_.platform ? *options_.platform : systemPlatformName(); }

void Engine::requestExit(int exitCode) {
    exitRequested_ = true;
    // A later plain request does not wipe out an error: requestExit(3) followed by requestExit(0)
    // still makes run return 3.
    if (exitCode != 0) exitCode_ = exitCode;
}

void Engine::injectTouch(TouchPhase phase, float x, float y) {
    // A suspended app takes no touches, an open alert takes them all; a touch cut short stays ended.
    if (suspended_) return;
    if (alerts_.open()) {
        alerts_.touch(phase, {x, y});
        return;
    }
    touches_.touch(phase, {x, y}, stage_, input_);
}

void Engine::cancelTouch() {
    if (!touches_.down() || alerts_.open() || suspended_) return;
    injectTouch(TouchPhase::Cancelled, touches_.last().x, touches_.last().y);
}

void Engine::injectKey(const std::string& key, KeyPhase phase, bool shift) {
    if (suspended_) return;
    if (alerts_.open()) {
        alerts_.key(key, phase);
        return;  // modal: no key reaches the screen under it
    }
    input_.dispatchKey({key, phase, shift});
}

void Engine::injectSystem(SystemEventType type) {
    if (type == SystemEventType::Suspended) {
        if (suspended_) return;
        // Comes before the flag is set, as injectTouch drops touches while suspended and the
        // cancellation would be lost.
        cancelTouch();
        suspended_ = true;
    } else if (type == SystemEventType::Resumed) {
        if (!suspended_) return;
        suspended_ = false;
    }
    // Listeners run with suspended_ already changed. Repeated Suspended or Resumed events return
    // above; other types pass even while suspended.
    input_.dispatchSystem({type});
}

ScriptHost Engine::scriptHost() {
    ScriptHost h;
    h.touch = [this](TouchPhase phase, float x, float y) { injectTouch(phase, x, y); };
    h.key = [this](const std::string& name) {
        // A scripted key goes down and up within the same frame.
        injectKey(name, KeyPhase::Down);
        injectKey(name, KeyPhase::Up);
    };
    h.answerAlert = [this](int button) { return answerAlert(button); };
    h.system = [this](SystemEventType type) { injectSystem(type); };
    h.takesScreenshots = options_.screenshotsDir.has_value();
    // The folder is dereferenced unchecked, so this may be called only when takesScreenshots is
    // true.
    h.screenshot = [this](const std::string& file) { return screenshot(*options_.screenshotsDir / file); };
    h.console = [this](const std::string& line) { console(line); };
    h.fail = [this] {
        // Sets finished_ directly, so no Exit event is sent, unlike end.
        exitCode_ = 2;
        finished_ = true;
    };
    h.kill = [this] {
        // _Exit runs no destructors and need not flush streams, so what was written is pushed out
        // first.
        std::cout.flush();
        if (traceOut_.is_open()) traceOut_.flush();
        std::_Exit(0);
    };
    h.end = [this] { requestExit(); };
    return h;
}

void Engine::step() {
    ++frame_;
    if (!suspended_) {
        ++playFrame_;
        // playFrame_ stands still while suspended and frame_ does not: after 10 frames, 4 of them
        // begun suspended, the time is 6 * kFrameMs. Multiplying instead of adding up keeps
        // rounding errors from building up.
        now_ = playFrame_ * kFrameMs;
        // Timers and tweens made from here on count from this frame's time.
        timers_.setNow(now_);
        tweens_.setNow(now_);
    }

    // 1. input
    backend_->pollEvents();
    if (script_ && !finished_) script_->frame();
    // Suspended (from this frame's input on, or before): the hole stands still until resumed.
    if (suspended_) {
        if (exitRequested_ && !finished_) finishExit();
        return;
    }
    // 2. due timers, 3. tweens and sprite animations
    timers_.update(now_);
    tweens_.update(now_);
    std::erase_if(sprites_, [&](std::weak_ptr<Sprite>& w) {
        auto s = w.lock();
        if (!s || s->removed()) return true;
        s->update(now_);
        // Paused and finished sprites leave the list, so starting one again takes Engine::play,
        // not just Sprite::play.
        return !s->isPlaying();
    });
    // 4. frame listeners
    frameListeners_.each([](ListenerId, FrameListener& fn) {
        fn();
        return false;
    });
    // 5. physics: images move bodies, step, contacts, bodies move images
    std::erase_if(worlds_, [&](std::weak_ptr<PhysicsWorld>& w) {
        auto world = w.lock();
        if (!world) return true;
        world->step();
        return false;
    });
    // 6. scene changes
    scenes_->update(now_);

    // Runs after the steps above that can add to the stage.
    alerts_.keepOnTop();
    if (exitRequested_ && !finished_) finishExit();
}

void Engine::finishExit() {
    // Sent before finished_ is set, and also while suspended, as injectSystem lets Exit through.
    injectSystem(SystemEventType::Exit);
    finished_ = true;
}

void Engine::draw() {
    FrameRenderer* renderer = backend_->renderer();
    if (!renderer) return;
    stillLayer_.draw(*renderer, *stage_, background_, screen_.contentToPixels());
    // What the scene that went showed and the new one does not is let go.
    if (releaseUndrawnImages_) {
        // Must follow the drawing, which settles what counts as in use; done once after a scene is
        // shown.
        renderer->releaseImagesNotDrawn();
        releaseUndrawnImages_ = false;
    }
}

std::vector<std::string> Engine::imagesHeld() const {
    const FrameRenderer* renderer = backend_->renderer();
    return renderer ? renderer->imagesHeld() : std::vector<std::string>{};
}

int Engine::imageResolutionHeld(const std::string& file) const {
    const FrameRenderer* renderer = backend_->renderer();
    return renderer ? renderer->imageResolutionHeld(file) : 0;
}

size_t Engine::stillLayerObjects() const { return stillLayer_.objectsHeld(); }

bool Engine::screenshot(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Draws afresh, so the picture has the changes made since the last frame was drawn.
    draw();
    FrameRenderer* renderer = backend_->renderer();
    const bool saved = renderer && renderer->savePng(file);
    if (saved) {
        // Where every button that shows lies in the picture, in its pixels: checks of the layout
        // read it beside the picture.
        nlohmann::json buttons = nlohmann::json::array();
        const Affine toPixels = screen_.contentToPixels();
        for (const auto& b : visibleButtons(stage_)) {
            const Affine m = toPixels * b->worldTransform();
            // Two opposite corners are enough as long as a button is not rotated; min and max
            // below sort them when a negative scale mirrors it.
            const Vec2 a = m.apply({-b->width() / 2, -b->height() / 2}), c = m.apply({b->width() / 2, b->height() / 2});
            buttons.push_back({{"id", b->id},
                               {"left", std::min(a.x, c.x)},
                               {"top", std::min(a.y, c.y)},
                               {"right", std::max(a.x, c.x)},
                               {"bottom", std::max(a.y, c.y)}});
        }
        trace("screenshot", {{"file", file.filename().string()},
                             {"width", screen_.pixelWidth()},
                             {"height", screen_.pixelHeight()},
                             {"buttons", buttons}});
    }
    return saved;
}

int Engine::run() {
    backend_->run();
    // Read after the loop, so codes set during it by requestExit or a failed script count.
    return exitCode_;
}

}  // namespace eng
