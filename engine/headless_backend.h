#pragma once
// No window, no sound device, no clock but the frames: the game runs as fast as its frames come,
// draws only when a screenshot is asked for, and records the links it would open.
#include "engine/backend.h"

namespace eng {

class HeadlessBackend : public Backend {
public:
    void open(BackendHost& host) override { host_ = &host; }
    void pollEvents() override {}
    void run() override;

    FrameRenderer* renderer() override;
    void screenResized() override { renderer_.reset(); }

    bool fullscreen() const override { return fullscreen_; }
    bool setFullscreen(bool on, std::string&) override {
        fullscreen_ = on;
        return true;
    }
    void openURL(const std::string& url) override;
    std::unique_ptr<Audio> openAudio(std::function<std::int64_t()> frameClock,
                                     std::function<void(const std::string&)> log) override;

private:
    BackendHost* host_ = nullptr;
    std::unique_ptr<FrameRenderer> renderer_;
    bool fullscreen_ = false;
};

}  // namespace eng
