#pragma once
// Plays an input script into the engine a frame at a time: at most one input action a frame
// (a drag or tap goes on over the frames that follow), any number of screenshots.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/script.h"

namespace eng {

// What the lines of a script do to the engine.
struct ScriptHost {
    std::function<void(TouchPhase, float x, float y)> touch;
    std::function<void(const std::string& name)> key;  // pressed and released
    std::function<bool(int button)> answerAlert;  // false: no open alert has that button
    std::function<void(SystemEventType)> system;
    bool takesScreenshots = false;                // a folder for them was given
    std::function<bool(const std::string& file)> screenshot;
    std::function<void(const std::string&)> console;
    std::function<void()> fail;  // the run stops, failed, before the next frame
    std::function<void()> kill;  // the process ends at once
    std::function<void()> end;   // the script is over: the app gets its exit event
};

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptLine> lines, ScriptHost host) : lines_(std::move(lines)), host_(std::move(host)) {}
    void frame();

private:
    void advanceGesture();

    std::vector<ScriptLine> lines_;
    ScriptHost host_;
    size_t at_ = 0;
    int waitFrames_ = 0;
    // The rest of a drag or tap: `steps` moves in straight steps towards `to`, then the release
    // there, one a frame (a tap has no moves).
    struct Gesture {
        Vec2 from, to;
        int steps = 0, done = 0;
    };
    std::optional<Gesture> gesture_;
};

}  // namespace eng
