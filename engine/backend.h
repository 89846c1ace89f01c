#pragma once
// What the engine runs on: a window on the desktop, or nothing at all (headless: the course
// tools, the tests and scripted runs). Each platform is one implementation of Backend in a file
// of its own; the engine is given one when it is made and reaches the platform only through it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/display.h"
#include "engine/engine_options.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/screen.h"

namespace eng {

// The engine as a backend sees it: what the platform's events and its run loop drive.
class BackendHost {
public:
    virtual ~BackendHost() = default;

    virtual const EngineOptions& options() const = 0;
    virtual const std::filesystem::path& documentsDir() const = 0;
    virtual Screen& screen() = 0;
    virtual void console(const std::string& line) = 0;
    virtual void trace(const std::string& event, nlohmann::json fields) = 0;

    // --- the run
    virtual void step() = 0;              // one frame
    virtual bool finished() const = 0;    // the app has had its exit event
    virtual bool suspended() const = 0;
    virtual bool scripted() const = 0;    // a script plays: live touches and keys are ignored
    virtual void quit() = 0;              // the platform asks the app to end

    // --- the picture: what a frame shows, and drawing it into the backend's renderer
    virtual const Group& stage() const = 0;
    virtual Color background() const = 0;
    virtual void draw() = 0;

    // --- the platform's events
    virtual void touch(TouchPhase phase, Vec2 content) = 0;
    virtual void key(const std::string& name, KeyPhase phase, bool shift) = 0;
    virtual void system(SystemEventType type) = 0;
    virtual void resized(int pixelWidth, int pixelHeight) = 0;  // the drawable area's new size
    virtual void toggleFullscreen() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;  // closes what open() opened

    // Opens what the frames are shown on and gives the screen its real pixel size. The host
    // outlives the backend. Throws when it cannot be opened.
    virtual void open(BackendHost& host) = 0;
    // Hands the platform's events since the last call to the host: once a frame, as it starts.
    virtual void pollEvents() = 0;
    // Runs frames until the host has finished.
    virtual void run() = 0;

    // The renderer frames and screenshots are drawn with, made on first use (null when none can be).
    virtual FrameRenderer* renderer() = 0;
    // The screen has a new pixel size: the renderer is made again for it.
    virtual void screenResized() = 0;

    virtual bool fullscreen() const = 0;
    // False, with the reason, when the platform refuses.
    virtual bool setFullscreen(bool on, std::string& whyNot) = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual std::unique_ptr<Audio> openAudio(std::function<std::int64_t()> frameClock,
                                             std::function<void(const std::string&)> log) = 0;
};

// The backend the options ask for: headless, or the desktop window.
std::unique_ptr<Backend> makeBackend(const EngineOptions& options);

}  // namespace eng
