#include "engine/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/render_path.h"
#include "engine/sdl_renderer.h"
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

WindowBackend::WindowBackend() = default;

WindowBackend::~WindowBackend() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

void WindowBackend::open(BackendHost& host) {
    host_ = &host;
    const EngineOptions& options = host.options();
    // Without a display SDL would fall back to drawing into memory, and the game would run unseen.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no display to open the window on (") + SDL_GetError() +
                                 "); --headless runs without one");
    sdlStarted_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver asked for by name is the developer's choice (SDL_VIDEODRIVER=offscreen draws unseen).
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        throw std::runtime_error("no display to open the window on; --headless runs without one");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");  // fullscreen stays when focus goes

    int w = options.pixelWidth, h = options.pixelHeight;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        fitInto(w, h, usable.w - kWindowFrameWidth, usable.h - kWindowFrameHeight);
    fullscreen_ = WindowSettings::load(host.documentsDir()).fullscreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                               SDL_WINDOWPOS_CENTERED_DISPLAY(0), w, h, flags);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 240, 160);
    if (SDL_Surface* icon = IMG_Load((options.assetsDir / "icons/tovarin-64.png").string().c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    createRenderer();
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    host.screen().setPixelSize(pw, ph);
}

void WindowBackend::createRenderer() {
    const bool first = renderPath_ == RenderPath::Unchosen;
    sdlRenderer_ = createWindowRenderer(window_, renderPath_);
    if (!sdlRenderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    if (first) host_->trace("windowRenderer", {{"renderer", rendererName(sdlRenderer_)}});
    const EngineOptions& o = host_->options();
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, nullptr, host_->screen(), o.assetsDir / "images", o.fonts,
                                              [h = host_](const std::string& l) { h->console(l); });
}

FrameRenderer* WindowBackend::renderer() { return renderer_.get(); }

// A new renderer: it takes the new scale and loads each image again in the variant for it. The SDL
// renderer is made again too: a software one keeps drawing into the old window surface.
void WindowBackend::screenResized() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    createRenderer();
}

bool WindowBackend::setFullscreen(bool on, std::string& whyNot) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        whyNot = SDL_GetError();
        return false;
    }
    fullscreen_ = on;
    return true;
}

void WindowBackend::openURL(const std::string& url) { SDL_OpenURL(url.c_str()); }

std::unique_ptr<Audio> WindowBackend::openAudio(std::function<std::int64_t()> frameClock,
                                                std::function<void(const std::string&)> log) {
    return makeAudio(false, std::move(frameClock), std::move(log));
}

void WindowBackend::pollEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: host_->quit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (host_->scripted()) break;  // a scripted run takes no live input
                if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) break;
                if (ev.type == SDL_MOUSEMOTION && !(ev.motion.state & SDL_BUTTON_LMASK)) break;
                const Screen& screen = host_->screen();
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                const int mx = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
                const int my = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
                // Window points to renderer pixels (they differ on high-density displays).
                const float px = mx * static_cast<float>(screen.pixelWidth()) / ww;
                const float py = my * static_cast<float>(screen.pixelHeight()) / wh;
                const TouchPhase phase = ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                                         : ev.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                                        : TouchPhase::Moved;
                host_->touch(phase, screen.pixelToContent(px, py));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: key(ev.key); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    host_->system(SystemEventType::Suspended);
                } else if ((ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           minimised_) {
                    minimised_ = false;
                    host_->system(SystemEventType::Resumed);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
                    host_->resized(w, h);
                    frameState_.invalidate();
                }
                // Whatever covered the window or resized it: its picture is drawn again.
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_RESIZED ||
                    ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
                    frameState_.invalidate();
                break;
            default: break;
        }
    }
}

void WindowBackend::key(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    const bool down = k.type == SDL_KEYDOWN;
    const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    // F11 and Alt+Enter belong to the window, even in a scripted run.
    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        if (down && !k.repeat) host_->toggleFullscreen();
        return;
    }
    if (host_->scripted()) return;  // a scripted run takes no live input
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
    host_->key(name, down ? KeyPhase::Down : KeyPhase::Up, (k.keysym.mod & KMOD_SHIFT) != 0);
}

// The window benchmark reads these from the trace: when the first frame reached the screen, and
// four times a second how many have so far, both on the wall clock.
void WindowBackend::countPresented(bool presentedOne) {
    if (!host_->options().traceFile) return;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto epochMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
    if (presentedOne && ++presented_ == 1) host_->trace("firstFramePresented", {{"epochMs", epochMs}});
    if (now - lastPresentedReport_ >= milliseconds(250)) {
        lastPresentedReport_ = now;
        host_->trace("framesPresented", {{"count", presented_}, {"epochMs", epochMs}});
    }
}

void WindowBackend::run() {
    auto last = std::chrono::steady_clock::now();
    double lag = 0;
    while (!host_->finished()) {
        const auto t = std::chrono::steady_clock::now();
        lag += std::chrono::duration<double, std::milli>(t - last).count();
        last = t;
        int frames = 0;
        while (lag >= kFrameMs && !host_->finished()) {
            host_->step();
            lag -= kFrameMs;
            if (++frames == kMaxCatchUpFrames) {
                lag = 0;  // after a stall, go on from now rather than racing to catch up
                break;
            }
        }
        // Minimised: the window still takes its events, but nothing is stepped or drawn. A frame
        // that would show the same picture as the last one is neither drawn nor presented.
        const Screen& screen = host_->screen();
        if (frames > 0 && !host_->finished() && !host_->suspended() &&
            frameState_.changed(host_->stage(), host_->background(), screen.pixelWidth(), screen.pixelHeight())) {
            host_->draw();
            renderer_->present();
            countPresented(true);
        } else {
            countPresented(false);
        }
        // Sleep until the next frame is due (events wait that long at most: under 17 ms).
        const double untilDue = kFrameMs - lag;
        SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(untilDue))));
    }
}

}  // namespace eng
