#pragma once
// One live game on the real play scene, headless, stepped a frame at a time by a course tool. It
// feeds touches exactly as an input script does (a touch goes in at the start of its frame) and
// keeps the play as script lines, so that what a tool plays here the game binary replays frame for
// frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "courses/physics_data.h"
#include "engine/physics.h"

namespace eng {
class Engine;
}
namespace tov {
class Tovarin;
class Play;
struct HoleState;
}  // namespace tov

namespace tov::solver {

struct Drag;
struct RunnerOptions;

// A player strikes only once the ball has lain still this long (or has dropped in): a ball that
// stops inside the cup's pull still creeps in some frames after it came to rest.
inline constexpr int kSettleFrames = 30;

// One action of the play as a script line, at the frame it starts and the frames it takes.
struct ScriptEvent {
    int frame;
    int frames;
    std::string line;
};

// A number as a script line writes it: two decimals at most, no trailing zeros.
std::string scriptNumber(float v);

// The events as an input script that lasts until `lastFrame`.
std::string scriptOf(const std::vector<ScriptEvent>& events, int lastFrame);

class HoleSession {
public:
    // A fresh game of the hole on a first start, its documents in `dataDir` (emptied first).
    HoleSession(const RunnerOptions& options, const std::filesystem::path& dataDir, std::uint64_t seed);
    ~HoleSession();
    HoleSession(const HoleSession&) = delete;
    HoleSession& operator=(const HoleSession&) = delete;

    bool onPlayScene() const { return play_ != nullptr; }
    Play& play() { return *play_; }
    HoleState& state();
    eng::Engine& engine();
    int frame() const;
    int hole() const { return hole_; }

    void step();
    // Steps until `frame` has been run (nothing when it already has).
    void stepTo(int frame);
    // On a hole that opens with a tutorial panel, starts play by its button (frames 1 and 2);
    // nothing on other holes.
    void dismissTutorial();

    bool captured() const { return captured_; }
    bool outOfStrokes() const;
    bool holeEnded() const;
    int strokes() const;
    // The ball lies where an aim may begin.
    bool ready() const;
    // Ready, and still for kSettleFrames frames.
    bool settled() const { return ready() && stillFrames_ >= kSettleFrames; }
    // Steps until the ball is settled, captured or out of strokes; false after `limit` frames.
    bool waitSettled(int limit);
    // Steps until the ball is ready again, captured or out of strokes; false after `limit` frames.
    bool waitReady(int limit);
    // After a capture: steps until the end-of-hole panel shows (the drop takes 200 ms).
    bool finishHole(int limit = 120);

    // Plays the drag from the next frame on; true when it struck the ball (a new stroke counted).
    bool strike(const Drag& d);
    eng::Vec2 ballAt() const;
    eng::Vec2 ballVelocity() const;

    // The frame ready() last became true.
    int readyFrame() const { return readyFrame_; }
    // The rest that ended the last stroke as the game tells it ("ballAtRest"): its frame and
    // where the ball lay (a lost ball: where it was put back).
    int restFrame() const { return restFrame_; }
    eng::Vec2 restAt() const { return restAt_; }
    // The frame of the last stroke (the release).
    int strikeFrame() const { return strikeFrame_; }

    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    int hole_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Tovarin> game_;
    Play* play_ = nullptr;
    bool captured_ = false;
    bool wasReady_ = false;
    int stillFrames_ = 0;
    eng::Vec2 lastAt_{};
    bool sawDrowning_ = false;
    int readyFrame_ = 0, restFrame_ = 0, strikeFrame_ = 0;
    eng::Vec2 restAt_{};
    std::vector<ScriptEvent> events_;
};

}  // namespace tov::solver
