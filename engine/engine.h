#pragma once
// The engine: one frame clock (1/60 s a frame, in a window or headless), and the services the
// game's scenes use: display list, scenes, tweens, delayed calls, physics worlds, input, the game's
// own alerts, links, the documents folder, random numbers, the console and the event trace; and on
// the desktop the window: its size, the pieces pinned to its edges, fullscreen. What it runs on (the
// window, or nothing) is its backend (engine/backend.h), chosen once when it is made.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/alert_view.h"
#include "engine/alerts.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/edge_pins.h"
#include "engine/engine_options.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scenes.h"
#include "engine/screen.h"
#include "engine/script.h"
#include "engine/script_player.h"
#include "engine/still_layer.h"
#include "engine/system_info.h"
#include "engine/text_metrics.h"
#include "engine/timers.h"
#include "engine/touch_router.h"
#include "engine/tweens.h"

namespace eng {

using FrameListener = std::function<void()>;

class Random {
public:
    explicit Random(std::optional<std::uint64_t> fixedSeed) : fixedSeed_(fixedSeed) { seedFromClock(); }
    // Seeds from the current time in seconds, or from the fixed seed given at start.
    void seedFromClock();
    void seed(std::uint64_t s) { gen_.seed(s); }
    int range(int lo, int hi);  // a whole number from lo to hi, both included

private:
    std::optional<std::uint64_t> fixedSeed_;
    std::mt19937_64 gen_;
};

class Backend;
class GameServices;

class Engine {
public:
    // The backend the options ask for (headless, or the desktop window) ...
    explicit Engine(EngineOptions options);
    // ... or the one given (null: the options' one).
    Engine(EngineOptions options, std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // --- clock
    std::int64_t frame() const { return frame_; }
    double now() const { return now_; }  // ms since start on the frame clock

    // --- services
    Screen& screen() { return screen_; }
    Group& stage() { return *stage_; }
    SceneManager& scenes() { return *scenes_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    // The audio device (made on first use: the game opens it when it loads its sounds).
    Audio& audio();

    ListenerId addFrameListener(FrameListener fn) { return frameListeners_.add(std::move(fn)); }
    void removeFrameListener(ListenerId id) { frameListeners_.remove(id); }
    bool hasFrameListener(ListenerId id) const { return frameListeners_.contains(id); }

    std::shared_ptr<PhysicsWorld> newPhysicsWorld(Vec2 gravity);
    // Starts a sprite's current sequence on the frame clock.
    void play(const std::shared_ptr<Sprite>& sprite);

    void setBackgroundColor(Color c) { background_ = c; }
    Color backgroundColor() const { return background_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }

    // Alert with buttons, drawn by the game on top of everything; the callback gets the 1-based
    // index of the pressed button. The last button is the one that cancels (Escape), the first is
    // Enter's. While an alert is open no touch or key reaches the scenes, and the touch in progress
    // when it opens ends as cancelled.
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> onButton);
    bool alertOpen() const { return alerts_.open(); }
    const std::string& alertTitle() const { return alerts_.title(); }
    // Presses button n (from 1) of the open alert. False if none is open or n is out of range.
    bool answerAlert(int n) { return alerts_.answer(n); }
    // The open alert's picture (null when none is open).
    const AlertView* alertView() const { return alerts_.view(); }

    // --- the window
    // Pieces placed from the visible edges, moved with them when the screen changes size.
    EdgePins& edgePins() { return edgePins_; }
    VisibleEdges visibleEdges() const;
    // A new size of the window's drawable area (or of the headless screen), in pixels: the content
    // scale, the image variant and the pinned pieces follow.
    void resizeScreen(int pixelWidth, int pixelHeight);
    // Desktop fullscreen (letterboxed) on and off, remembered in the window settings.
    void setFullscreen(bool on);
    bool fullscreen() const;

    void openURL(const std::string& url);
    std::string platformName() const;  // "Android", "iOS", "Linux", "Windows", "Mac OS X", ...
    const std::filesystem::path& documentsDir() const { return documentsDir_; }
    std::filesystem::path assetPath(const std::string& relative) const { return options_.assetsDir / relative; }

    // The width of a text in a named font at a size, in content units (0 if the font is unknown).
    float textWidth(const std::string& font, float size, const std::string& text);

    void console(const std::string& line);
    // One line of the event trace: {"frame": n, "event": name, ...fields}.
    void trace(const std::string& event, nlohmann::json fields = nlohmann::json::object());

    // Asks the platform to end the app: the exit event is delivered, then the run ends with the
    // given process exit code (a non-zero one marks a failed run).
    void requestExit(int exitCode = 0);
    bool exiting() const { return exitRequested_; }
    // Marks the run as failed with this exit code without ending it.
    void failRun(int exitCode) { exitCode_ = exitCode; }
    // The exit code the run would end with now.
    int exitCode() const { return exitCode_; }

    // Runs one frame: input, timers, tweens, frame listeners, physics, scene changes (and drawing
    // when there is something to draw to). While the app is suspended a frame takes input only:
    // the play clock (now()), timers, tweens, animations, physics and scenes stand still.
    void step();
    void injectTouch(TouchPhase phase, float x, float y);
    void injectKey(const std::string& key, KeyPhase phase, bool shift = false);
    // Suspended and Resumed also stop and restart the play clock; a second Suspended while
    // suspended, or a Resumed while running, changes nothing and is not passed on.
    void injectSystem(SystemEventType type);
    bool suspended() const { return suspended_; }

    // Runs until the app ends, in the backend's loop (the window's paced one, or headless frames as
    // fast as they come). Returns the process exit code.
    int run();

    // Draws the current frame and saves a picture of it.
    bool screenshot(const std::filesystem::path& file);
    // The image files whose textures are held now. Once a new scene has shown, the first frame
    // drawn releases every image that frame did not draw.
    std::vector<std::string> imagesHeld() const;
    // Which variant of a held image is loaded: 1, 2 ("@2x") or 4 ("@4x"); 0 when it is not held.
    int imageResolutionHeld(const std::string& file) const;
    // How many of the stage's objects the last frame drew from the picture of what stood still.
    size_t stillLayerObjects() const;

    // The engine's stand-in of the game services, made on first use and kept as long as it lives.
    GameServices& gameServices();

private:
    ScriptHost scriptHost();
    // Ends the touch in progress, if any, as cancelled: a button under it is not pressed.
    void cancelTouch();
    void finishExit();
    void draw();
    class Host;

    EngineOptions options_;
    Screen screen_;
    std::shared_ptr<Group> stage_;
    std::unique_ptr<SceneManager> scenes_;
    Timers timers_;
    Tweens tweens_;
    Input input_;
    Random random_;
    ListenerList<FrameListener> frameListeners_;
    std::vector<std::weak_ptr<PhysicsWorld>> worlds_;
    std::vector<std::weak_ptr<Sprite>> sprites_;
    EdgePins edgePins_;
    std::unique_ptr<Audio> audio_;
    std::filesystem::path documentsDir_;
    std::ofstream traceOut_;
    Color background_{0, 0, 0, 1};
    bool statusBarHidden_ = true;
    bool releaseUndrawnImages_ = false;  // a scene has shown since the last frame drawn

    std::int64_t frame_ = 0;      // every frame, suspended or not: the script and the trace count these
    std::int64_t playFrame_ = 0;  // the frames that ran while not suspended: the play clock
    double now_ = 0;
    bool suspended_ = false;
    bool exitRequested_ = false;
    bool finished_ = false;
    int exitCode_ = 0;

    std::optional<ScriptPlayer> script_;
    bool scriptLoaded_ = false;

    TouchRouter touches_;  // from the mouse or a script

    std::unique_ptr<TextMetrics> textMetrics_;
    Alerts alerts_;
    StillLayer stillLayer_;  // what has not moved, drawn once
    std::unique_ptr<Host> host_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<GameServices> gameServices_;
};

}  // namespace eng
