#include "tools/solver/hole_runner.h"

#include <cmath>

#include "courses/layouts.h"
#include "engine/script.h"
#include "play/constants.h"
#include "play/hole_state.h"
#include "tools/solver/hole_session.h"
#include "tools/solver/gate_way.h"
#include "tools/solver/script_replay.h"

namespace tov::solver {

std::string Drag::line() const {
    return "drag " + scriptNumber(x1) + " " + scriptNumber(y1) + " " + scriptNumber(x2) + " " + scriptNumber(y2) + " " + std::to_string(steps);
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

HoleRunner::HoleRunner(RunnerOptions options) : options_(std::move(options)), dataDir_(scratchDir("solver")) {
    if (!options_.courses) options_.courses = CourseLibrary::load(options_.assetsDir / "courses");
}

HoleRunner::~HoleRunner() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

PlayOutcome HoleRunner::play(const std::vector<StrokePlan>& plan, std::uint64_t seed) {
    PlayOutcome out;
    HoleSession game(options_, dataDir_, seed);
    if (!game.onPlayScene()) {
        out.failed = true;
        return out;
    }
    HoleState& s = game.state();
    const HoleLayout& layout = holeLayout(options_.hole);
    const int limit = options_.maxRollFrames;

    // Follows a rolling stroke: how near it came to dropping in, and what befell it.
    auto follow = [&](StrokeOutcome& so) {
        if (!s.ball.body) return;
        const eng::Vec2 at = game.ballAt();
        const eng::Vec2 v = game.ballVelocity();
        const float d = std::hypot(at.x - layout.holePoint.x, at.y - layout.holePoint.y);
        const float speed = std::abs(v.x) + std::abs(v.y);
        so.nearMiss = std::min(so.nearMiss, d + 0.02f * std::max(0.0f, speed - play::kCaptureSpeed));
        so.drowned = so.drowned || s.ballDrowning;
        so.drained = so.drained || s.drainTransit;
    };
    // Until the ball lies still (or drops in, or the strokes run out), as a player waits.
    auto settle = [&](StrokeOutcome* so) {
        for (int i = 0; !game.settled() && !game.captured() && !game.outOfStrokes(); ++i) {
            if (i > limit) return false;
            game.step();
            if (so) follow(*so);
        }
        return true;
    };

    game.dismissTutorial();

    for (const StrokePlan& sp : plan) {
        if (!settle(out.strokes.empty() ? nullptr : &out.strokes.back())) {
            out.failed = true;
            break;
        }
        if (game.captured()) break;  // the last stroke crept in after it came to rest
        if (game.outOfStrokes()) {
            out.failed = true;
            break;
        }
        for (int i = 0; i < sp.wait; ++i) game.step();
        if (!game.ready()) {
            out.failed = true;
            break;
        }
        out.strokes.emplace_back();
        StrokeOutcome& so = out.strokes.back();
        const eng::Vec2 from = game.ballAt();
        so.fromX = from.x;
        so.fromY = from.y;
        so.downFrame = game.frame() + 1;
        if (!game.strike(dragFor(sp.degrees, sp.length))) {
            out.failed = true;  // the aim was cancelled: something moved the ball
            break;
        }
        so.struck = true;
        so.strikeFrame = game.strikeFrame();
        out.strokesPlayed = game.strokes();
        follow(so);
        for (int i = 0; !game.captured() && !game.ready() && !game.outOfStrokes(); ++i) {
            if (i > limit) {
                out.failed = true;
                break;
            }
            game.step();
            follow(so);
        }
        if (out.failed) break;
        if (!game.captured() && game.ready()) {
            so.restFrame = game.restFrame();
            so.opened = openedButtons(game.state());
            so.atRestX = game.restAt().x;
            so.atRestY = game.restAt().y;
        }
    }
    // The last stroke's ball may still creep in.
    if (!out.failed && !out.strokes.empty() && !settle(&out.strokes.back())) out.failed = true;
    if (!out.strokes.empty()) {
        StrokeOutcome& last = out.strokes.back();
        const eng::Vec2 rest = game.ballAt();
        last.restX = rest.x;
        last.restY = rest.y;
        last.endFrame = game.frame();
        last.opened = openedButtons(game.state());
    }
    // The rest points of the strokes before the last: where the next one was played from.
    for (size_t i = 0; i + 1 < out.strokes.size(); ++i) {
        out.strokes[i].restX = out.strokes[i + 1].fromX;
        out.strokes[i].restY = out.strokes[i + 1].fromY;
        out.strokes[i].endFrame = out.strokes[i + 1].downFrame - 1;
    }

    if (game.captured() && !out.failed) {
        game.finishHole();
        out.holed = game.holeEnded() && !s.outOfStrokes;
        out.strokesPlayed = game.strokes();
        out.endFrame = game.frame();
        if (out.holed) {
            const int T = starLimit(options_.hole);
            out.stars = out.strokesPlayed <= T ? 3 : out.strokesPlayed == T + 1 ? 2 : 1;
        }
        if (!out.strokes.empty()) out.strokes.back().endFrame = game.frame();
        out.lastFrame = game.frame() + 5;  // a few frames more in the replay, so the end of the hole is in its trace
    } else {
        out.lastFrame = game.frame();
    }
    out.script = scriptOf(game.events(), out.lastFrame);
    return out;
}

}  // namespace tov::solver
