#pragma once
// The desktop window (SDL): mouse and keys as touches and keys, minimising as suspending, a
// resizable, letterboxed picture that is presented only when it changes, at 60 frames a second.
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/backend.h"
#include "engine/frame_state.h"
#include "engine/render_path.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_KeyboardEvent;

namespace eng {

class SdlRenderer;

class WindowBackend : public Backend {
public:
    WindowBackend();
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void open(BackendHost& host) override;
    void pollEvents() override;
    void run() override;

    FrameRenderer* renderer() override;
    void screenResized() override;

    bool fullscreen() const override { return fullscreen_; }
    bool setFullscreen(bool on, std::string& whyNot) override;
    void openURL(const std::string& url) override;
    std::unique_ptr<Audio> openAudio(std::function<std::int64_t()> frameClock,
                                     std::function<void(const std::string&)> log) override;

private:
    void createRenderer();
    void key(const SDL_KeyboardEvent& k);
    void countPresented(bool presentedOne);

    BackendHost* host_ = nullptr;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    RenderPath renderPath_ = RenderPath::Unchosen;  // chosen with the first renderer, kept on resize
    std::unique_ptr<SdlRenderer> renderer_;
    bool minimised_ = false;
    bool fullscreen_ = false;
    FrameState frameState_;  // what the window shows now
    std::int64_t presented_ = 0;  // frames drawn and presented
    std::chrono::system_clock::time_point lastPresentedReport_{};
};

}  // namespace eng
