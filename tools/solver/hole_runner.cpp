#include "tools/solver/hole_runner.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <unistd.h>

#include "app/tovarin.h"
#include "courses/layouts.h"
#include "engine/script.h"
#include "play/constants.h"
#include "play/game_scene.h"
#include "tools/solver/gate_way.h"

namespace tov::solver {

namespace {

// Making and ending a game touches a few tables that the whole program shares (the game-services
// stand-ins, the element tables loaded on first use): within one process, one game at a time does
// that. (The solver plays in worker processes of their own, so this never waits there.)
std::mutex& lifecycleMutex() {
    static std::mutex m;
    return m;
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    // "170.50" -> "170.5", "240.00" -> "240": shorter lines, the same numbers.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// One action of the play as a script line, at the frame it starts and the frames it takes.
struct ScriptEvent {
    int frame;
    int frames;
    std::string line;
};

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

}  // namespace

std::string Drag::line() const {
    return "drag " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2) + " " + std::to_string(steps);
}

Drag dragFor(double degrees, double length) {
    const double a = degrees * M_PI / 180.0;
    Drag d;
    d.x2 = static_cast<float>(kAnchorX - length * std::cos(a));
    d.y2 = static_cast<float>(kAnchorY - length * std::sin(a));
    // Read the numbers back from the line's text, as the script reader will.
    const auto parsed = eng::parseScript(d.line());
    const auto& n = parsed.at(0).numbers;
    d.x1 = n[0];
    d.y1 = n[1];
    d.x2 = n[2];
    d.y2 = n[3];
    return d;
}

HoleRunner::HoleRunner(RunnerOptions options) : options_(std::move(options)) {
    static std::atomic<int> counter{0};
    // The record is saved (and synced) at every start and every end of a hole: in memory that costs
    // nothing, on a disk it costs more than the play.
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    dataDir_ = base / ("tovarin-solver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    if (!options_.courses) options_.courses = CourseLibrary::load(options_.assetsDir / "courses");
}

HoleRunner::~HoleRunner() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

PlayOutcome HoleRunner::play(const std::vector<StrokePlan>& plan, std::uint64_t seed) {
    PlayOutcome out;
    // Every play starts from a first start, as a replay in a fresh documents folder does.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    std::filesystem::create_directories(dataDir_, ec);

    Options o;
    o.headless = true;
    o.dataDir = dataDir_;
    o.seed = seed;
    std::unique_ptr<Tovarin> game;
    {
        std::lock_guard lock(lifecycleMutex());
        game = std::make_unique<Tovarin>(engineOptions(o, options_.assetsDir), options_.hole, options_.courses);
    }
    struct EndGame {
        std::unique_ptr<Tovarin>& g;
        ~EndGame() {
            std::lock_guard lock(lifecycleMutex());
            g.reset();
        }
    } endGame{game};

    eng::Engine& engine = game->engine();
    auto* scene = dynamic_cast<GameScene*>(engine.scenes().current());
    if (!scene) {
        out.failed = true;
        return out;
    }
    Play& p = scene->play();
    HoleState& s = p.s;
    const HoleLayout& layout = holeLayout(options_.hole);

    std::vector<ScriptEvent> events;
    int frame = 0;
    bool captured = false;
    StrokeOutcome* rolling = nullptr;

    auto step = [&] {
        engine.step();
        ++frame;
        if (!captured && s.ball.body && s.ball.body->isSensor()) captured = true;
        if (rolling && s.ball.body) {
            const eng::Vec2 at = s.ball.body->position();
            const eng::Vec2 v = s.ball.body->linearVelocity();
            const float d = std::hypot(at.x - layout.holePoint.x, at.y - layout.holePoint.y);
            const float speed = std::abs(v.x) + std::abs(v.y);
            rolling->nearMiss = std::min(rolling->nearMiss, d + 0.02f * std::max(0.0f, speed - play::kCaptureSpeed));
            rolling->drowned = rolling->drowned || s.ballDrowning;
            rolling->drained = rolling->drained || s.drainTransit;
        }
    };
    auto ready = [&] {
        return !captured && p.playHandlersAttached() && !s.shotInProgress && !s.ballDrowning && !s.aimTouchHeld &&
               !s.drainTransit && s.strokeCount < play::kMaxStrokes;
    };

    if (hasTutorial(options_.hole)) {
        engine.injectTouch(eng::TouchPhase::Began, kTutorialButtonX, kTutorialButtonY);
        step();
        engine.injectTouch(eng::TouchPhase::Ended, kTutorialButtonX, kTutorialButtonY);
        step();
        events.push_back({1, 2, "tap " + number(kTutorialButtonX) + " " + number(kTutorialButtonY)});
    }

    for (const StrokePlan& sp : plan) {
        out.strokes.emplace_back();
        StrokeOutcome& so = out.strokes.back();
        for (int i = 0; !ready(); ++i) {
            if (captured || s.outOfStrokes || i > options_.maxRollFrames) {
                out.failed = true;
                break;
            }
            step();
        }
        if (out.failed) break;
        for (int i = 0; i < sp.wait; ++i) step();
        if (!ready()) {
            out.failed = true;
            break;
        }
        const Drag d = dragFor(sp.degrees, sp.length);
        const eng::Vec2 from = s.ball.body->position();
        so.fromX = from.x;
        so.fromY = from.y;
        so.downFrame = frame + 1;
        const int before = s.strokeCount;
        events.push_back({so.downFrame, d.steps + 2, d.line()});
        engine.injectTouch(eng::TouchPhase::Began, d.x1, d.y1);
        step();
        for (int i = 1; i <= d.steps; ++i) {
            const float t = static_cast<float>(i) / d.steps;
            engine.injectTouch(eng::TouchPhase::Moved, d.x1 + (d.x2 - d.x1) * t, d.y1 + (d.y2 - d.y1) * t);
            step();
        }
        engine.injectTouch(eng::TouchPhase::Ended, d.x2, d.y2);
        rolling = &so;
        step();
        if (s.strokeCount != before + 1) {
            out.failed = true;  // the aim was cancelled: something moved the ball
            break;
        }
        so.struck = true;
        out.strokesPlayed = s.strokeCount;
        for (int i = 0; !captured && !ready() && !s.outOfStrokes; ++i) {
            if (i > options_.maxRollFrames) {
                out.failed = true;
                break;
            }
            step();
        }
        rolling = nullptr;
        const eng::Vec2 rest = s.ball.body->position();
        so.restX = rest.x;
        so.restY = rest.y;
        so.opened = openedButtons(s);
        so.endFrame = frame;
        if (out.failed || captured) break;
    }

    if (captured && !out.failed) {
        // The drop into the cup takes 200 ms; then the hole ends.
        for (int i = 0; s.holeEndPanel.empty() && i < 120; ++i) step();
        out.holed = !s.holeEndPanel.empty() && !s.outOfStrokes;
        out.strokesPlayed = s.strokeCount;
        if (out.holed) {
            const int T = starLimit(options_.hole);
            out.stars = out.strokesPlayed <= T ? 3 : out.strokesPlayed == T + 1 ? 2 : 1;
        }
        if (!out.strokes.empty()) out.strokes.back().endFrame = frame;
        frame += 5;  // a few frames more in the replay, so the end of the hole is in its trace
    }
    out.lastFrame = frame;
    out.script = scriptOf(events, out.lastFrame);
    return out;
}

}  // namespace tov::solver
