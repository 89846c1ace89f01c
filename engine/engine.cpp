#include "engine/engine.h"

#include "engine/game_services.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/frame_state.h"
#include "engine/render_path.h"
#include "engine/sdl_renderer.h"
#include "engine/still_layer.h"
#include "engine/window_settings.h"

namespace eng {

namespace {
constexpr double kFrameMs = 1000.0 / Screen::kFramesPerSecond;
constexpr int kMaxCatchUpFrames = 4;
// Room left round a window that has to shrink to fit the display: its frame and title bar.
constexpr int kWindowFrameWidth = 16, kWindowFrameHeight = 64;

// The window size asked for, made smaller (keeping its shape) until it fits the usable area.
void fitInto(int& w, int& h, int usableW, int usableH) {
    if (usableW <= 0 || usableH <= 0) return;
    const double f = std::min({1.0, static_cast<double>(usableW) / w, static_cast<double>(usableH) / h});
    w = std::max(48, static_cast<int>(w * f));
    h = std::max(32, static_cast<int>(h * f));
}
}  // namespace

struct Engine::Backend {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool minimised = false;
    RenderPath renderPath = RenderPath::Unchosen;  // chosen with the first renderer, kept on resize
    FrameState frameState;  // what the window shows now
    StillLayer stillLayer;  // what has not moved, drawn once
    ~Backend() {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
    }
};

std::filesystem::path executableDir() {
    std::filesystem::path dir = std::filesystem::current_path();
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return dir;
}

// --- Random -------------------------------------------------------------------------------------

void Random::seedFromClock() {
    if (fixedSeed_) {
        gen_.seed(*fixedSeed_);
        return;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    gen_.seed(static_cast<std::uint64_t>(seconds));
}

int Random::range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

// --- Engine -------------------------------------------------------------------------------------

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      stage_(std::make_shared<Group>()),
      scenes_(std::make_unique<SceneManager>(*stage_)),
      random_(options_.seed),
      backend_(std::make_unique<Backend>()) {
    screen_.setPixelSize(options_.pixelWidth, options_.pixelHeight);

    if (options_.dataDir) {
        documentsDir_ = *options_.dataDir;
    } else if (char* pref = SDL_GetPrefPath("Tovarin", "Tovarin")) {
        documentsDir_ = pref;
        SDL_free(pref);
    } else {
        documentsDir_ = std::filesystem::current_path();
    }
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
        releaseUndrawnImages_ = true;
    });

    if (!options_.headless) openWindow();
}

void Engine::openWindow() {
    // Without a display SDL would fall back to drawing into memory, and the game would run unseen.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no display to open the window on (") + SDL_GetError() +
                                 "); --headless runs without one");
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver asked for by name is the developer's choice (SDL_VIDEODRIVER=offscreen draws unseen).
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_Quit();
        throw std::runtime_error("no display to open the window on; --headless runs without one");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");  // fullscreen stays when focus goes

    int w = options_.pixelWidth, h = options_.pixelHeight;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        fitInto(w, h, usable.w - kWindowFrameWidth, usable.h - kWindowFrameHeight);
    fullscreen_ = WindowSettings::load(documentsDir_).fullscreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend_->window = SDL_CreateWindow(options_.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                        SDL_WINDOWPOS_CENTERED_DISPLAY(0), w, h, flags);
    if (!backend_->window) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(backend_->window, 240, 160);
    if (SDL_Surface* icon = IMG_Load((options_.assetsDir / "icons/tovarin-64.png").string().c_str())) {
        SDL_SetWindowIcon(backend_->window, icon);
        SDL_FreeSurface(icon);
    }
    createRenderer();
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(backend_->sdlRenderer, &pw, &ph);
    screen_.setPixelSize(pw, ph);
}

void Engine::createRenderer() {
    const bool first = backend_->renderPath == RenderPath::Unchosen;
    backend_->sdlRenderer = createWindowRenderer(backend_->window, backend_->renderPath);
    if (!backend_->sdlRenderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    if (first) trace("windowRenderer", {{"renderer", rendererName(backend_->sdlRenderer)}});
    backend_->renderer = std::make_unique<SdlRenderer>(backend_->sdlRenderer, nullptr, screen_,
                                                       options_.assetsDir / "images", options_.fonts,
                                                       [this](const std::string& l) { console(l); });
}

VisibleEdges Engine::visibleEdges() const {
    return {screen_.screenLeft(), screen_.screenTop(), screen_.screenRight(), screen_.screenBottom()};
}

void Engine::resizeScreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth == screen_.pixelWidth() && pixelHeight == screen_.pixelHeight()) return;
    const VisibleEdges before = visibleEdges();
    screen_.setPixelSize(pixelWidth, pixelHeight);
    edgePins_.follow(before, visibleEdges());
    // A new renderer: it takes the new scale and loads each image again in the variant for it. The
    // SDL renderer is made again too: a software one keeps drawing into the old window surface.
    backend_->renderer.reset();
    if (backend_->window) {
        if (backend_->sdlRenderer) SDL_DestroyRenderer(backend_->sdlRenderer);
        createRenderer();
    }
    trace("screenResized", {{"width", screen_.pixelWidth()}, {"height", screen_.pixelHeight()}});
}

void Engine::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (backend_->window && SDL_SetWindowFullscreen(backend_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        console(std::string("Fullscreen cannot be changed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    WindowSettings settings = WindowSettings::load(documentsDir_);
    settings.fullscreen = on;
    if (!settings.save(documentsDir_)) console("Window settings not saved in " + documentsDir_.string());
    trace("fullscreenChanged", {{"fullscreen", on}});
}

Engine::~Engine() {
    for (auto& [name, f] : measureFonts_)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
    scenes_.reset();  // scenes first: they hold worlds and display objects
    gameServices_.reset();
    audio_.reset();
    backend_.reset();
    if (!options_.headless) SDL_Quit();
}

GameServices& Engine::gameServices() {
    if (!gameServices_) gameServices_ = std::make_unique<GameServices>(*this);
    return *gameServices_;
}

std::shared_ptr<PhysicsWorld> Engine::newPhysicsWorld(Vec2 gravity) {
    auto w = std::make_shared<PhysicsWorld>(gravity);
    worlds_.push_back(w);
    return w;
}

Audio& Engine::audio() {
    if (!audio_)
        audio_ = makeAudio(options_.headless, [this] { return frame_; }, [this](const std::string& l) { console(l); });
    return *audio_;
}

void Engine::play(const std::shared_ptr<Sprite>& sprite) {
    sprite->play(now_);
    sprites_.push_back(sprite);
}

// Measured at a large pixel size and scaled down, so widths do not depend on the screen.
float Engine::textWidth(const std::string& font, float size, const std::string& text) {
    constexpr int kMeasureSize = 200;
    void*& handle = measureFonts_[font];
    if (!handle) {
        auto file = options_.fonts.find(font);
        if (file == options_.fonts.end()) return 0;
        if (!TTF_WasInit()) TTF_Init();
        handle = TTF_OpenFont(file->second.string().c_str(), kMeasureSize);
        if (!handle) return 0;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(static_cast<TTF_Font*>(handle), text.c_str(), &w, &h) != 0) return 0;
    return w * size / kMeasureSize;
}

void Engine::console(const std::string& line) { std::cout << line << std::endl; }

void Engine::trace(const std::string& event, nlohmann::json fields) {
    if (!traceOut_.is_open()) return;
    nlohmann::json j = {{"frame", frame_}, {"event", event}};
    for (auto& [k, v] : fields.items()) j[k] = v;
    traceOut_ << j.dump() << '\n';
    traceOut_.flush();
}

void Engine::showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       std::function<void(int)> onButton) {
    // Modal: the finger that was down when it opened is taken away before it can strike or press.
    cancelTouch();
    if (alertView_) alertView_->view()->removeSelf();
    alert_ = PendingAlert{title, message, buttons, std::move(onButton)};
    const std::string font = options_.fonts.empty() ? std::string() : options_.fonts.begin()->first;
    alertView_ = std::make_unique<AlertView>(
        title, message, buttons, font, [this, font](float size, const std::string& t) { return textWidth(font, size, t); },
        [this](int n) { answerAlert(n); });
    stage_->insert(alertView_->view());
    trace("alertOpened", {{"title", title}});
}

const std::string& Engine::alertTitle() const {
    static const std::string none;
    return alert_ ? alert_->title : none;
}

bool Engine::answerAlert(int n) {
    if (!alert_ || n < 1 || n > static_cast<int>(alert_->buttons.size())) return false;
    auto fn = std::move(alert_->onButton);
    alert_.reset();
    // The view goes after the answer is taken from it: this may run inside its own button press.
    std::unique_ptr<AlertView> closing = std::move(alertView_);
    if (closing) closing->view()->removeSelf();
    if (fn) fn(n);
    return true;
}

void Engine::openURL(const std::string& url) {
    if (options_.headless) {
        trace("urlOpened", {{"url", url}});
        return;
    }
    SDL_OpenURL(url.c_str());
}

std::string Engine::platformName() const { return options_.platform ? *options_.platform : SDL_GetPlatform(); }

void Engine::requestExit(int exitCode) {
    exitRequested_ = true;
    if (exitCode != 0) exitCode_ = exitCode;
}

void Engine::injectTouch(TouchPhase phase, float x, float y) {
    // A suspended app takes no touches, an open alert takes them all; a touch cut short stays ended.
    if (suspended_) return;
    if (alert_) {
        if (alertView_) alertView_->touch(phase, {x, y});
        return;
    }
    if (phase == TouchPhase::Began) {
        touchDown_ = true;
        touchStart_ = {x, y};
    } else if (!touchDown_) {
        return;  // a move or release with nothing held
    }
    touchLast_ = {x, y};
    TouchEvent e{phase, x, y, touchStart_.x, touchStart_.y, 0};
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (ends) touchDown_ = false;
    // A touch that begins on a button belongs to it; releasing inside presses it.
    if (phase == TouchPhase::Began) {
        auto b = buttonAt(stage_, {x, y});
        touchOnButton_ = static_cast<bool>(b);
        touchButton_ = b;
        if (b && b->enabled()) b->setPressedLook(true);
    }
    if (touchOnButton_) {
        auto b = touchButton_.lock();
        if (b && b->enabled()) {
            const bool inside = b->contains({x, y});
            b->setPressedLook(inside && !ends);
            if (phase == TouchPhase::Ended && inside) b->press();
        } else if (b) {
            b->setPressedLook(false);
        }
        if (ends) touchOnButton_ = false;
        return;
    }
    input_.dispatchTouch(e);
}

void Engine::cancelTouch() {
    if (!touchDown_ || alert_ || suspended_) return;
    injectTouch(TouchPhase::Cancelled, touchLast_.x, touchLast_.y);
}

void Engine::injectKey(const std::string& key, KeyPhase phase, bool shift) {
    if (suspended_) return;
    if (alert_) {
        if (alertView_) alertView_->key(key, phase);
        return;  // modal: no key reaches the screen under it
    }
    input_.dispatchKey({key, phase, shift});
}

void Engine::injectSystem(SystemEventType type) {
    if (type == SystemEventType::Suspended) {
        if (suspended_) return;
        cancelTouch();
        suspended_ = true;
    } else if (type == SystemEventType::Resumed) {
        if (!suspended_) return;
        suspended_ = false;
    }
    input_.dispatchSystem({type});
}

ScriptHost Engine::scriptHost() {
    ScriptHost h;
    h.touch = [this](TouchPhase phase, float x, float y) { injectTouch(phase, x, y); };
    h.key = [this](const std::string& name) {
        injectKey(name, KeyPhase::Down);
        injectKey(name, KeyPhase::Up);
    };
    h.answerAlert = [this](int button) { return answerAlert(button); };
    h.system = [this](SystemEventType type) { injectSystem(type); };
    h.takesScreenshots = options_.screenshotsDir.has_value();
    h.screenshot = [this](const std::string& file) { return screenshot(*options_.screenshotsDir / file); };
    h.console = [this](const std::string& line) { console(line); };
    h.fail = [this] {
        exitCode_ = 2;
        finished_ = true;
    };
    h.kill = [this] {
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
        now_ = playFrame_ * kFrameMs;
        // Timers and tweens made from here on count from this frame's time.
        timers_.setNow(now_);
        tweens_.setNow(now_);
    }

    // 1. input
    if (!options_.headless) pollWindowEvents();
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

    // Whatever a scene put on the stage since, the open alert stays on top.
    if (alertView_ && stage_->children().back() != alertView_->view()) alertView_->view()->toFront();
    if (exitRequested_ && !finished_) finishExit();
}

void Engine::finishExit() {
    injectSystem(SystemEventType::Exit);
    finished_ = true;
}

bool Engine::ensureRenderer() {
    if (backend_->renderer) return true;
    if (!TTF_WasInit()) TTF_Init();
    backend_->renderer = SdlRenderer::offscreen(screen_, options_.assetsDir / "images", options_.fonts,
                                                [this](const std::string& l) { console(l); });
    return static_cast<bool>(backend_->renderer);
}

void Engine::draw() {
    if (!ensureRenderer()) return;
    backend_->stillLayer.draw(*backend_->renderer, *stage_, background_, screen_.contentToPixels());
    // What the scene that went showed and the new one does not is let go.
    if (releaseUndrawnImages_) {
        backend_->renderer->releaseImagesNotDrawn();
        releaseUndrawnImages_ = false;
    }
}

std::vector<std::string> Engine::imagesHeld() const {
    return backend_->renderer ? backend_->renderer->imagesHeld() : std::vector<std::string>{};
}

int Engine::imageResolutionHeld(const std::string& file) const {
    return backend_->renderer ? backend_->renderer->imageResolutionHeld(file) : 0;
}

size_t Engine::stillLayerObjects() const { return backend_->stillLayer.objectsHeld(); }

bool Engine::screenshot(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    draw();
    const bool saved = backend_->renderer && backend_->renderer->savePng(file);
    if (saved) {
        // Where every button that shows lies in the picture, in its pixels: checks of the layout
        // read it beside the picture.
        nlohmann::json buttons = nlohmann::json::array();
        const Affine toPixels = screen_.contentToPixels();
        for (const auto& b : visibleButtons(stage_)) {
            const Affine m = toPixels * b->worldTransform();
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

void Engine::pollWindowEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: requestExit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (scriptLoaded_) break;  // a scripted run takes no live input
                if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) break;
                if (ev.type == SDL_MOUSEMOTION && !(ev.motion.state & SDL_BUTTON_LMASK)) break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(backend_->window, &ww, &wh);
                const int mx = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
                const int my = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
                // Window points to renderer pixels (they differ on high-density displays).
                const float px = mx * static_cast<float>(screen_.pixelWidth()) / ww;
                const float py = my * static_cast<float>(screen_.pixelHeight()) / wh;
                const Vec2 p = screen_.pixelToContent(px, py);
                const TouchPhase phase = ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                                         : ev.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                                        : TouchPhase::Moved;
                injectTouch(phase, p.x, p.y);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: keyFromWindow(&ev.key); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !backend_->minimised) {
                    backend_->minimised = true;
                    injectSystem(SystemEventType::Suspended);
                } else if ((ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           backend_->minimised) {
                    backend_->minimised = false;
                    injectSystem(SystemEventType::Resumed);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(backend_->sdlRenderer, &w, &h);
                    resizeScreen(w, h);
                    backend_->frameState.invalidate();
                }
                // Whatever covered the window or resized it: its picture is drawn again.
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_RESIZED ||
                    ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
                    backend_->frameState.invalidate();
                break;
            default: break;
        }
    }
}

void Engine::keyFromWindow(const void* sdlKeyEvent) {
    const auto& k = *static_cast<const SDL_KeyboardEvent*>(sdlKeyEvent);
    const SDL_Keycode sym = k.keysym.sym;
    const bool down = k.type == SDL_KEYDOWN;
    const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    // F11 and Alt+Enter belong to the window, even in a scripted run.
    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        if (down && !k.repeat) setFullscreen(!fullscreen_);
        return;
    }
    if (scriptLoaded_) return;  // a scripted run takes no live input
    const char* name = nullptr;
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: name = "back"; break;
        case SDLK_LEFT: name = "left"; break;
        case SDLK_RIGHT: name = "right"; break;
        case SDLK_UP: name = "up"; break;
        case SDLK_DOWN: name = "down"; break;
        case SDLK_SPACE: name = "space"; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: name = "enter"; break;
        case SDLK_p: name = "p"; break;
        default: return;
    }
    // Held arrows repeat (the aim keeps turning); any other key counts once.
    const bool arrow = sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN;
    if (k.repeat && !arrow) return;
    injectKey(name, down ? KeyPhase::Down : KeyPhase::Up, (k.keysym.mod & KMOD_SHIFT) != 0);
}

// The window benchmark reads these from the trace: when the first frame reached the screen, and
// four times a second how many have so far, both on the wall clock.
void Engine::countPresented(bool presentedOne) {
    if (!traceOut_.is_open()) return;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto epochMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
    if (presentedOne && ++presented_ == 1) trace("firstFramePresented", {{"epochMs", epochMs}});
    if (now - lastPresentedReport_ >= milliseconds(250)) {
        lastPresentedReport_ = now;
        trace("framesPresented", {{"count", presented_}, {"epochMs", epochMs}});
    }
}

int Engine::run() {
    if (options_.headless) {
        // Without a script there is nothing to play: the app gets its exit event after one frame.
        if (!scriptLoaded_) requestExit();
        while (!finished_) step();
        return exitCode_;
    }
    auto last = std::chrono::steady_clock::now();
    double lag = 0;
    while (!finished_) {
        const auto t = std::chrono::steady_clock::now();
        lag += std::chrono::duration<double, std::milli>(t - last).count();
        last = t;
        int frames = 0;
        while (lag >= kFrameMs && !finished_) {
            step();
            lag -= kFrameMs;
            if (++frames == kMaxCatchUpFrames) {
                lag = 0;  // after a stall, go on from now rather than racing to catch up
                break;
            }
        }
        // Minimised: the window still takes its events, but nothing is stepped or drawn. A frame
        // that would show the same picture as the last one is neither drawn nor presented.
        if (frames > 0 && !finished_ && !suspended_ &&
            backend_->frameState.changed(*stage_, background_, screen_.pixelWidth(), screen_.pixelHeight())) {
            draw();
            backend_->renderer->present();
            countPresented(true);
        } else {
            countPresented(false);
        }
        // Sleep until the next frame is due (events wait that long at most: under 17 ms).
        const double untilDue = kFrameMs - lag;
        SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(untilDue))));
    }
    return exitCode_;
}

}  // namespace eng
