#include "engine/headless_backend.h"

namespace eng {

void HeadlessBackend::run() {
    // Without a script there is nothing to play: the app gets its exit event after one frame.
    if (!host_->scripted()) host_->quit();
    while (!host_->finished()) host_->step();
}

FrameRenderer* HeadlessBackend::renderer() {
    if (!renderer_) {
        const EngineOptions& o = host_->options();
        renderer_ = offscreenRenderer(host_->screen(), o.assetsDir / "images", o.fonts,
                                      [h = host_](const std::string& l) { h->console(l); });
    }
    return renderer_.get();
}

void HeadlessBackend::openURL(const std::string& url) { host_->trace("urlOpened", {{"url", url}}); }

std::unique_ptr<Audio> HeadlessBackend::openAudio(std::function<std::int64_t()> frameClock,
                                                  std::function<void(const std::string&)> log) {
    return makeAudio(true, std::move(frameClock), std::move(log));
}

}  // namespace eng
