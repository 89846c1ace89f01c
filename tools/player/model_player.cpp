#include "tools/player/model_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "courses/element_tables.h"
#include "courses/layouts.h"
#include "play/constants.h"
#include "play/gates.h"
#include "play/hole_state.h"
#include "play/play.h"
#include "tools/solver/element_shapes.h"
#include "tools/solver/script_replay.h"

namespace tov::solver {

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kMinDrag = 10.5, kMaxDrag = 70;
// On flat felt a ball struck at v (10 units/s per unit of drag) slows by its damping until it is
// slow enough to stop: it rolls about (v - rest speed) / damping units. To drop in it should reach
// the cup at a pace well under the capture speed. (A first guess: test strokes decide.)
constexpr double kRestPace = play::kRestSpeed, kCupPace = 0.55 * play::kCaptureSpeed, kDamping = play::kBallDamping;
// How far the way player keeps its way from water, and its straight lines (which cut the way's
// corners) at the least.
constexpr float kWayWaterMargin = 10, kSightWaterMargin = 3;
// Turns tried, in order, when every pace along the line it sees ends in water.
const double kDodges[] = {6, -6, 12, -12, 20, -20, 30, -30, 45, -45};
// How far into a run of good moments the way player strikes, in scanned moments (6 frames each).
constexpr size_t kMarginMoments = 2;
// Paces tried beyond the felt's range when the ball lies in sand, as multiples of the felt's pace,
// and the one its wait for a moving element is judged at.
const double kSandPaces[] = {2, 2.5, 3, 4, 5, 6};
constexpr double kSandScanPace = 3;
// A moment whose test stroke drowns is tried again this much more briskly.
constexpr double kBriskerPace = 1.5;
// What a drowned stroke adds to its score: worse than any miss on dry land.
constexpr double kDrownedScore = 1000;

double flatDrag(double distance, double arrivalPace) {
    return std::clamp((kDamping * distance + arrivalPace) / 10, kMinDrag, kMaxDrag);
}

float distanceBetween(eng::Vec2 a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

ModelPlayer::ModelPlayer(RunnerOptions runner, std::optional<StoredSolution> solution, HandErrors errors)
    : runner_(std::move(runner)), solution_(std::move(solution)), errors_(errors), dataDir_(scratchDir("player")) {
    if (!runner_.courses) runner_.courses = CourseLibrary::load(runner_.assetsDir / "courses");
    course_ = runner_.courses->source("level" + std::to_string(runner_.hole));
    if (!course_) throw std::runtime_error("hole " + std::to_string(runner_.hole) + " has no course source");
    elements_ = runner_.courses->elements().hole(runner_.hole);
    if (elements_) {
        for (const DrainRow& d : elements_->drains) drainExits_[d.drain] = d.exits;
        for (const MotionLoop& l : elements_->loops)
            loopFrames_ = std::max(loopFrames_, static_cast<int>(std::ceil(2 * l.strokeMs / kFrameMs)));
    }
    // The game's slowest loop (a bridge's ten seconds) is waited for whole.
    loopFrames_ = std::min(loopFrames_, 600);
    standing_ = standingWalls(*runner_.courses, elements_);
}

ModelPlayer::~ModelPlayer() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

std::unique_ptr<HoleSession> ModelPlayer::replay(std::uint64_t seed, const std::vector<Strike>& history) {
    auto g = std::make_unique<HoleSession>(runner_, dataDir_ / "trial", seed);
    if (!g->onPlayScene()) return g;
    g->dismissTutorial();
    for (const Strike& s : history) {
        g->stepTo(s.downFrame - 1);
        g->strike(s.drag);
    }
    return g;
}

namespace {

// Until the ball rests (or drops in, or the strokes run out) and then lies still.
bool rollOut(HoleSession& g, int limit, bool* drowned) {
    for (int i = 0; !g.captured() && !g.ready() && !g.outOfStrokes(); ++i) {
        if (i > limit) return false;
        g.step();
        if (drowned && g.state().ballDrowning) *drowned = true;
    }
    return g.waitSettled(limit);
}

}  // namespace

ModelPlayer::Trial ModelPlayer::trial(std::uint64_t seed, const std::vector<Strike>& history, int downFrame, double degrees,
                                      double length) {
    Trial t;
    auto g = replay(seed, history);
    if (!g->onPlayScene()) return t;
    g->stepTo(downFrame - 1);
    if (!g->ready() || !g->strike(dragFor(degrees, length))) return t;
    t.struck = true;
    rollOut(*g, runner_.maxRollFrames, &t.drowned);
    t.holed = g->captured();
    t.rest = g->ballAt();
    return t;
}

const std::vector<eng::Vec2>& ModelPlayer::lineRests(std::uint64_t seed) {
    auto found = lineRests_.find(seed);
    if (found != lineRests_.end()) return found->second;
    std::vector<eng::Vec2> rests;
    if (solution_) {
        HoleSession g(runner_, dataDir_ / "trial", seed);
        if (g.onPlayScene()) {
            g.dismissTutorial();
            for (size_t i = 0; i < solution_->strokes.size(); ++i) {
                g.stepTo(solution_->strokes[i].downFrame - 1);
                if (i > 0) rests.push_back(g.ballAt());
                g.strike(solution_->strokes[i].drag);
            }
            rollOut(g, runner_.maxRollFrames, nullptr);
            rests.push_back(g.ballAt());
        }
    }
    return lineRests_[seed] = std::move(rests);
}

const CourseMap& ModelPlayer::mapFor(const std::vector<int>& closedGates, std::optional<int> button, float margin) {
    auto key = std::make_tuple(closedGates, button.value_or(0), margin);
    auto& slot = maps_[key];
    if (!slot) {
        std::vector<Polygon> walls = standing_;
        for (int g : closedGates) walls.push_back(gateBar(*elements_->element(g)));
        const Point target = button ? elements_->element(*button)->at : holeLayout(runner_.hole).holePoint;
        slot = std::make_unique<CourseMap>(*course_, target, drainExits_, walls, margin);
    }
    return *slot;
}

ModelPlayer::WayChoice ModelPlayer::chooseTarget(HoleSession& game) {
    // A way that keeps off the water where there is one from here; else the way as it is.
    if (auto choice = chooseTarget(game, kWayWaterMargin, kSightWaterMargin)) return *choice;
    return chooseTarget(game, 0, 0).value_or(WayChoice{holeLayout(runner_.hole).holePoint, true});
}

std::optional<ModelPlayer::WayChoice> ModelPlayer::chooseTarget(HoleSession& game, float margin, float sightMargin) {
    const eng::Vec2 at = game.ballAt();
    const Point ball{at.x, at.y}, cup = holeLayout(runner_.hole).holePoint;
    // Closed gates are walls; the buttons that open them are where the way goes first.
    std::vector<int> closed;
    std::vector<int> buttons;
    if (elements_) {
        const auto& slots = game.state().courseElements;
        for (const ElementRow& r : elements_->elements) {
            if (r.kind != ElementKind::Gate || static_cast<size_t>(r.position) > slots.size()) continue;
            const auto* gate = dynamic_cast<const GateImage*>(slots[static_cast<size_t>(r.position - 1)].get());
            if (gate && !gate->open) {
                closed.push_back(r.position);
                if (std::find(buttons.begin(), buttons.end(), r.button) == buttons.end()) buttons.push_back(r.button);
            }
        }
    }
    const CourseMap* map = &mapFor(closed, std::nullopt, margin);
    std::optional<int> button;
    Point goal = cup;
    bool toCup = true;
    if (!map->reaches(ball.x, ball.y)) {
        const CourseMap* best = nullptr;
        for (int b : buttons) {
            const CourseMap& m = mapFor(closed, b, margin);
            if (m.reaches(ball.x, ball.y) && (!best || m.distance(ball.x, ball.y) < best->distance(ball.x, ball.y))) {
                best = &m;
                button = b;
                goal = elements_->element(b)->at;
                toCup = false;
            }
        }
        if (!best) return std::nullopt;
        map = best;
    }
    const CourseMap& sight = mapFor(closed, button, sightMargin);
    if (toCup && sight.inSight(ball, cup)) return WayChoice{cup, true};
    const auto way = map->way(ball.x, ball.y);
    if (way.empty()) return std::nullopt;
    if (!toCup && sight.inSight(ball, goal)) return WayChoice{goal, false};
    // The farthest point of the way in sight, up to the first drain's mouth (what lies beyond
    // the pipe cannot be seen from here).
    std::optional<Point> seen;
    bool drain = false;
    for (const auto& w : way) {
        if (sight.inSight(ball, w.at)) {
            seen = w.at;
            drain = w.drainMouth;
        }
        if (w.drainMouth) break;
    }
    if (!seen) seen = way[std::min<size_t>(way.size() - 1, 5)].at;
    return WayChoice{*seen, false, drain ? map : nullptr};
}

StrokePlan ModelPlayer::wayStroke(HoleSession& game, std::uint64_t seed, const std::vector<Strike>& history) {
    const WayChoice choice = chooseTarget(game);
    const eng::Vec2 at = game.ballAt();
    const double dx = choice.target.x - at.x, dy = choice.target.y - at.y;
    const double distance = std::hypot(dx, dy);
    double degrees = std::atan2(dy, dx) * 180 / M_PI;
    if (degrees < 0) degrees += 360;
    const double estimate = flatDrag(distance, choice.cup ? kCupPace : kRestPace);
    // Sand soaks up most of a stroke's pace before the ball is out: a player lying in it strikes
    // harder than the distance alone asks, up to the longest drag.
    const bool inSand = game.state().sandCounter > 0;
    const int f0 = game.frame();

    // How good a stroke without error would be: dropping in beats everything, then stopping near
    // the point aimed at; water is as bad as a miss can be.
    auto score = [&](const Trial& t) {
        if (!t.struck) return 1e9;
        if (t.holed) return -1.0;
        const double miss = choice.drainMap ? choice.drainMap->distance(t.rest.x, t.rest.y) : distanceBetween(t.rest, choice.target);
        return miss + (t.drowned ? kDrownedScore : 0.0);
    };

    StrokePlan plan;
    plan.degrees = degrees;
    // Where elements move, wait (at most one loop) for the first moment whose stroke ends within a
    // few units of the best moment's: a line clear of them.
    if (loopFrames_ > 0) {
        std::vector<std::pair<int, double>> moments;
        double best = 1e18;
        const double scanPace = inSand ? estimate * kSandScanPace : estimate;
        for (int w = 0; w <= loopFrames_; w += 6) {
            double sc = score(trial(seed, history, f0 + 1 + w, degrees, scanPace));
            // A pace that drowns at this moment may be too soft to be carried over in time (a bridge
            // moving on under a slow ball): a player would strike it more briskly.
            if (sc >= kDrownedScore)
                sc = std::min(sc, score(trial(seed, history, f0 + 1 + w, degrees, std::min(kMaxDrag, scanPace * kBriskerPace))));
            moments.push_back({w, sc});
            best = std::min(best, sc);
        }
        // Not at the very edge of the first run of such moments but a little into it (at most to
        // its middle), as a player waits for a door to be well open rather than striking as it
        // begins to open: the hand's timing errs by a few frames.
        auto good = [&](size_t i) { return moments[i].second <= best + 8; };
        size_t first = 0;
        while (first < moments.size() && !good(first)) ++first;
        size_t last = first;
        while (last + 1 < moments.size() && good(last + 1)) ++last;
        if (first < moments.size()) plan.wait = moments[std::min(first + kMarginMoments, (first + last) / 2)].first;
    }
    const int down = f0 + 1 + plan.wait;

    // The pace: rolled out on the hole without error round the flat estimate, then refined.
    std::vector<std::pair<double, double>> tried;  // length, score
    auto roll = [&](double length) {
        length = std::clamp(length, kMinDrag, kMaxDrag);
        for (const auto& t : tried)
            if (std::abs(t.first - length) < 1e-6) return t.second;
        const double sc = score(trial(seed, history, down, degrees, length));
        tried.push_back({length, sc});
        return sc;
    };
    for (double f = 0.6; f <= 1.61; f += 0.1) roll(estimate * f);
    if (inSand)
        for (double f : kSandPaces) roll(estimate * f);
    if (choice.cup) {
        // A finer look round the estimate for the pace that drops in; the middle of those that do.
        for (double f = 0.65; f <= 1.56; f += 0.1) roll(estimate * f);
    }
    std::vector<double> holing;
    for (const auto& t : tried)
        if (t.second < 0) holing.push_back(t.first);
    if (!holing.empty()) {
        std::sort(holing.begin(), holing.end());
        plan.length = holing[holing.size() / 2];
        return plan;
    }
    auto bestTried = [&] {
        return std::min_element(tried.begin(), tried.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    };
    for (double step : {0.05, 0.025}) {
        const double at = bestTried();
        roll(at * (1 - step));
        roll(at * (1 + step));
    }
    plan.length = bestTried();
    // Every pace along that line drowns the ball: turn a little away, as a player would, to the
    // first line that keeps it dry.
    const double bestScore = std::min_element(tried.begin(), tried.end(), [](const auto& a, const auto& b) {
                                 return a.second < b.second;
                             })->second;
    if (bestScore >= kDrownedScore) {
        for (double turn : kDodges) {
            const double d = std::fmod(degrees + turn + 360, 360);
            double dodgeScore = 1e18, bestLength = plan.length;
            for (double f : {0.7, 1.0, 1.3}) {
                const double len = std::clamp(plan.length * f, kMinDrag, kMaxDrag);
                const double sc = score(trial(seed, history, down, d, len));
                if (sc < dodgeScore) {
                    dodgeScore = sc;
                    bestLength = len;
                }
            }
            if (dodgeScore < kDrownedScore) {
                plan.degrees = d;
                plan.length = bestLength;
                break;
            }
        }
    }
    return plan;
}

ModelGame ModelPlayer::play(PlayerForm form, std::uint64_t gameSeed, std::uint64_t handSeed) {
    ModelGame result;
    std::mt19937_64 rng(handSeed);
    std::uniform_real_distribution<double> aim(-errors_.degrees, errors_.degrees), power(-errors_.power, errors_.power);
    std::uniform_int_distribution<int> timing(-errors_.frames, errors_.frames);

    HoleSession game(runner_, dataDir_ / "game", gameSeed);
    if (!game.onPlayScene()) return result;
    game.dismissTutorial();
    const int limit = runner_.maxRollFrames;
    bool onLine = form == PlayerForm::Line && solution_;
    const std::vector<eng::Vec2> rests = onLine ? lineRests(gameSeed) : std::vector<eng::Vec2>{};
    std::vector<Strike> history;

    for (int k = 0; k < play::kMaxStrokes; ++k) {
        if (!game.waitSettled(limit) || game.captured() || game.outOfStrokes()) break;
        const int f0 = game.frame();
        const eng::Vec2 at = game.ballAt();
        if (onLine && k > 0) {
            const size_t i = static_cast<size_t>(k - 1);
            onLine = k < static_cast<int>(solution_->strokes.size()) && i < rests.size() &&
                     std::hypot(at.x - rests[i].x, at.y - rests[i].y) <= kOffLineDistance;
        }
        double degrees, length;
        int down;
        if (onLine) {
            const StoredStroke& st = solution_->strokes[static_cast<size_t>(k)];
            down = std::max(f0 + 1, st.downFrame + timing(rng));
            degrees = st.degrees;
            length = st.length;
            ++result.lineStrokes;
        } else {
            const StrokePlan p = wayStroke(game, gameSeed, history);
            down = f0 + 1 + std::max(0, p.wait + timing(rng));
            degrees = p.degrees;
            length = p.length;
        }
        degrees += aim(rng);
        length = std::clamp(length * (1 + power(rng)), kMinDrag, kMaxDrag);
        game.stepTo(down - 1);
        if (!game.ready() && !game.waitReady(limit)) break;
        const Drag d = dragFor(degrees, length);
        history.push_back({game.frame() + 1, d});
        if (!game.strike(d)) break;
        bool drowned = false;
        const bool rested = rollOut(game, limit, &drowned);
        if (std::getenv("TOVARIN_PLAYER_LOG"))
            std::fprintf(stderr, "hole %d %s seed %llu stroke %d: from %.1f %.1f %s %.1f deg drag %.1f at frame %d -> %s %.1f %.1f\n",
                         runner_.hole, onLine ? "line" : "way", static_cast<unsigned long long>(handSeed), k + 1, at.x, at.y,
                         onLine ? "stored" : "seen", degrees, length, down, game.captured() ? "holed" : drowned ? "drowned, back at" : "rests at",
                         game.ballAt().x, game.ballAt().y);
        if (!rested) break;
        if (game.captured()) break;
    }
    game.waitSettled(limit);
    result.strokes = game.strokes();
    result.holed = game.captured() && result.strokes <= play::kMaxStrokes;
    return result;
}

}  // namespace tov::solver
