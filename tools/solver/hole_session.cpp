#include "tools/solver/hole_session.h"

#include <cmath>
#include <cstdio>

#include "game/tovarin.h"
#include "play/constants.h"
#include "play/game_scene.h"
#include "tools/solver/hole_runner.h"

namespace tov::solver {

std::string scriptNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    // "170.50" -> "170.5", "240.00" -> "240": shorter lines, the same numbers.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string scriptOf(const std::vector<ScriptEvent>& events, int lastFrame) {
    std::string out;
    int next = 1;  // a script's first line acts in the first frame after the game starts
    for (const ScriptEvent& e : events) {
        if (e.frame > next) out += "wait " + std::to_string(e.frame - next) + "\n";
        out += e.line + "\n";
        next = e.frame + e.frames;
    }
    if (lastFrame >= next) out += "wait " + std::to_string(lastFrame - next + 1) + "\n";
    return out;
}

HoleSession::HoleSession(const RunnerOptions& options, const std::filesystem::path& dataDir, std::uint64_t seed)
    : hole_(options.hole), dataDir_(dataDir) {
    // Every game starts from a first start, as a replay in a fresh documents folder does; its
    // record and services file stay in memory, so a game costs only its play.
    Options o;
    o.headless = true;
    o.dataDir = dataDir_;
    o.seed = seed;
    eng::EngineOptions e = engineOptions(o, options.assetsDir);
    e.documentsInMemory = true;
    game_ = std::make_unique<Tovarin>(std::move(e), options.hole, options.courses);
    if (auto* scene = dynamic_cast<GameScene*>(game_->engine().scenes().current())) play_ = &scene->play();
    if (play_ && state().ball.body) lastAt_ = ballAt();
    wasReady_ = play_ && ready();
}

HoleSession::~HoleSession() = default;

HoleState& HoleSession::state() { return play_->s; }
eng::Engine& HoleSession::engine() { return game_->engine(); }
int HoleSession::frame() const { return static_cast<int>(game_->engine().frame()); }

bool HoleSession::outOfStrokes() const { return play_->s.outOfStrokes; }
bool HoleSession::holeEnded() const { return !play_->s.holeEndPanel.empty(); }
int HoleSession::strokes() const { return play_->s.strokeCount; }

bool HoleSession::ready() const {
    const HoleState& s = play_->s;
    return !captured_ && play_->playHandlersAttached() && !s.shotInProgress && !s.ballDrowning && !s.aimTouchHeld &&
           !s.drainTransit && s.strokeCount < play::kMaxStrokes && !s.outOfStrokes;
}

eng::Vec2 HoleSession::ballAt() const { return play_->s.ball.body->position(); }
eng::Vec2 HoleSession::ballVelocity() const { return play_->s.ball.body->linearVelocity(); }

void HoleSession::step() {
    game_->engine().step();
    HoleState& s = play_->s;
    if (!captured_ && s.ball.body && s.ball.body->isSensor()) captured_ = true;
    if (!s.ball.body) return;
    const eng::Vec2 at = ballAt();
    const bool nowReady = ready();
    if (s.ballDrowning) sawDrowning_ = true;
    if (nowReady && !wasReady_) {
        readyFrame_ = frame();
        if (sawDrowning_) {
            // A lost ball's stroke ends where it is put back, told in that frame.
            restFrame_ = frame();
            restAt_ = at;
        } else {
            // A stop is told in the next frame, once this frame's physics step has shown the ball
            // is not on water; where it stopped is where it lay before that step, which may already
            // have drawn a ball in the cup's pull a little way on.
            restFrame_ = frame() + 1;
            restAt_ = lastAt_;
        }
        sawDrowning_ = false;
    }
    wasReady_ = nowReady;
    stillFrames_ = nowReady && at.x == lastAt_.x && at.y == lastAt_.y ? stillFrames_ + 1 : 0;
    lastAt_ = at;
}

void HoleSession::stepTo(int f) {
    while (frame() < f) step();
}

void HoleSession::dismissTutorial() {
    if (!play_ || !play_->rules().hasTutorial(hole_)) return;
    const Point b = play_->rules().tutorialButton();
    engine().injectTouch(eng::TouchPhase::Began, b.x, b.y);
    step();
    engine().injectTouch(eng::TouchPhase::Ended, b.x, b.y);
    step();
    events_.push_back({frame() - 1, 2, "tap " + scriptNumber(b.x) + " " + scriptNumber(b.y)});
}

bool HoleSession::waitSettled(int limit) {
    for (int i = 0; !settled() && !captured_ && !outOfStrokes(); ++i) {
        if (i > limit) return false;
        step();
    }
    return true;
}

bool HoleSession::waitReady(int limit) {
    for (int i = 0; !ready() && !captured_ && !outOfStrokes(); ++i) {
        if (i > limit) return false;
        step();
    }
    return true;
}

bool HoleSession::finishHole(int limit) {
    for (int i = 0; !holeEnded() && i < limit; ++i) step();
    return holeEnded();
}

bool HoleSession::strike(const Drag& d) {
    const int before = strokes();
    events_.push_back({frame() + 1, d.steps + 2, d.line()});
    engine().injectTouch(eng::TouchPhase::Began, d.x1, d.y1);
    step();
    for (int i = 1; i <= d.steps; ++i) {
        const float t = static_cast<float>(i) / d.steps;
        engine().injectTouch(eng::TouchPhase::Moved, d.x1 + (d.x2 - d.x1) * t, d.y1 + (d.y2 - d.y1) * t);
        step();
    }
    engine().injectTouch(eng::TouchPhase::Ended, d.x2, d.y2);
    step();
    strikeFrame_ = frame();
    return strokes() == before + 1;
}

}  // namespace tov::solver
