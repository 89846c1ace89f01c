/*
 * Searches for a way to hole a course by playing real games in a pool of workers, adding one
 * stroke per round. Each round plays a coarse grid of drags from the places kept so far, refines
 * the nearest misses if none dropped, and then either picks the most forgiving drop or keeps the
 * best resting places for the next round. Each plan is played under a set of seeds that draw
 * different drain picks, and is judged by its worst result. Plans and outcomes travel to the
 * workers and back as byte messages, so the encoding and decoding sides must agree field by field.
 * The chosen plan is finally written out as a commented input script.
 */
#include "tools/solver/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <thread>
#include <unistd.h>

#include "game/tovarin.h"
#include "courses/element_tables.h"
#include "courses/layouts.h"
#include "play/game_scene.h"
#include "tools/solver/gate_way.h"
#include "tools/solver/element_shapes.h"

namespace tov::solver {

namespace {

// The furthest deviations tried. With 4 steps each side, one step is 0.5 degrees of direction or
// 1.25 % of drag length.
constexpr double kForgivenessDegrees = 2, kForgivenessPower = 0.05;
constexpr int kForgivenessSteps = 4;  // each side: a 9 x 9 grid
constexpr size_t kForgivenessTrials = 8;  // holing plans, by each ranking, whose forgiveness is measured

// Coarse grid of every stroke: directions all round, drag lengths from soft to full.
constexpr double kAngleStep = 2.5;
// With 144 directions these 9 lengths make 1296 drags for each place and wait.
const std::vector<double> kLengths = {12, 16, 21, 27, 34, 42, 51, 60, 70};

// How a plan did under every seed.
struct Candidate {
    std::vector<StrokePlan> plan;
    bool failed = false;
    bool holed = false;       // under every seed, within the strokes searched
    int strokes = 0;
    float restScore = 0;      // way to the hole from the last rest, the worst over the seeds
    float nearMiss = 0;       // of the last stroke, the worst over the seeds
    float restX = 0, restY = 0;
    // The outcome under the first seed, which supplies the script that is stored and the resting
    // place that spots are compared by.
    PlayOutcome first;
};

// Folds the outcomes of one plan, one per seed, into its worst case: it holes only if every seed
// holes, and strokes, way and near miss take the largest value. A plan that does well under one
// seed therefore cannot hide a bad result under another.
Candidate combine(std::vector<StrokePlan> plan, const std::vector<PlayOutcome>& outs, const GateAwareWay& way) {
    Candidate c;
    c.plan = std::move(plan);
    c.holed = true;
    for (const PlayOutcome& o : outs) {
        c.failed = c.failed || o.failed;
        c.holed = c.holed && o.holed;
        c.strokes = std::max(c.strokes, o.strokesPlayed);
        // A seed that holed adds no distance. The others are measured from where the ball rests,
        // given what the last stroke opened.
        const float score = o.holed ? 0 : way.distance(o.restX(), o.restY(), o.strokes.empty() ? 0 : o.strokes.back().opened);
        c.restScore = std::max(c.restScore, score);
        // An outcome without strokes has no miss to measure, so it gets a huge one and sorts
        // behind real misses.
        c.nearMiss = std::max(c.nearMiss, o.strokes.empty() ? 1e9f : o.strokes.back().nearMiss);
    }
    if (c.failed) c.holed = false;
    if (!outs.empty()) {
        c.first = outs.front();
        c.restX = outs.front().restX();
        c.restY = outs.front().restY();
    }
    return c;
}

// Exact comparison of the doubles is enough, because plans grown from one place carry copies of
// the same earlier strokes.
bool sameStroke(const StrokePlan& a, const StrokePlan& b) {
    return a.wait == b.wait && a.degrees == b.degrees && a.length == b.length;
}

// The same strokes before the last one: the same place to play the last stroke from.
bool sameWayThere(const std::vector<StrokePlan>& a, const std::vector<StrokePlan>& b) {
    // The plans must not be empty, since the end is stepped back by one. For two plans of one
    // stroke the compared range is empty, so they count as the same way there.
    return a.size() == b.size() && std::equal(a.begin(), a.end() - 1, b.begin(), sameStroke);
}

double wrap(double degrees) {
    // fmod keeps the sign, so -1 stays -1 here and becomes 359 below, while 361 becomes 1.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

double Forgiveness::minimum() const {
    // An empty list has no smallest element to dereference, hence the separate 0.
    return perStroke.empty() ? 0 : *std::min_element(perStroke.begin(), perStroke.end());
}

namespace {

// Writes the seed, the number of strokes, then the strokes. The job handler in PlayPool reads them
// in this order and with these types, so change both together.
std::string encodeJob(const std::vector<StrokePlan>& plan, std::uint64_t seed) {
    MessageWriter w;
    w.put(seed);
    w.put(static_cast<std::uint32_t>(plan.size()));
    for (const StrokePlan& p : plan) w.put(p);
    return w.bytes();
}

// The order and types of the fields must match decodeOutcome, and the stroke count goes first
// because the reader sizes its vector by it.
std::string encodeOutcome(const PlayOutcome& o) {
    MessageWriter w;
    w.put(static_cast<std::uint32_t>(o.strokes.size()));
    for (const StrokeOutcome& s : o.strokes) w.put(s);
    w.put(o.holed);
    w.put(o.failed);
    w.put(o.strokesPlayed);
    w.put(o.stars);
    w.put(o.endFrame);
    w.put(o.lastFrame);
    w.putString(o.script);
    return w.bytes();
}

PlayOutcome decodeOutcome(const std::string& bytes) {
    MessageReader r(bytes);
    PlayOutcome o;
    o.strokes.resize(r.get<std::uint32_t>());
    for (StrokeOutcome& s : o.strokes) s = r.get<StrokeOutcome>();
    o.holed = r.get<bool>();
    o.failed = r.get<bool>();
    o.strokesPlayed = r.get<int>();
    o.stars = r.get<int>();
    o.endFrame = r.get<int>();
    o.lastFrame = r.get<int>();
    o.script = r.getString();
    return o;
}

}  // namespace

// An empty seed list falls back to the runner's own seed. That keeps seeds_ from being empty,
// which playAll relies on when it divides by its size.
PlayPool::PlayPool(const RunnerOptions& runner, int workers, std::vector<std::uint64_t> seeds)
    : seeds_(seeds.empty() ? std::vector<std::uint64_t>{runner.seed} : std::move(seeds)),
      pool_(workers, [runner]() -> JobHandler {
          // The handler shares ownership of this runner, so it outlives the factory call and
          // serves one job after another.
          auto h = std::make_shared<HoleRunner>(runner);
          return [h](const std::string& job) {
              MessageReader r(job);
              const auto seed = r.get<std::uint64_t>();
              std::vector<StrokePlan> plan(r.get<std::uint32_t>());
              for (StrokePlan& p : plan) p = r.get<StrokePlan>();
              return encodeOutcome(h->play(plan, seed));
          };
      }) {}

// Plays each plan under each seed in one batch and returns the outcomes as out[plan][seed].
std::vector<std::vector<PlayOutcome>> PlayPool::playAll(const std::vector<std::vector<StrokePlan>>& plans) {
    std::vector<std::string> jobs;
    jobs.reserve(plans.size() * seeds_.size());
    for (const auto& plan : plans)
        for (std::uint64_t seed : seeds_) jobs.push_back(encodeJob(plan, seed));
    const auto answers = pool_.runAll(jobs);
    std::vector<std::vector<PlayOutcome>> out(plans.size(), std::vector<PlayOutcome>(seeds_.size()));
    for (size_t j = 0; j < answers.size(); ++j) {
        // Jobs were queued plan by plan with the seeds innermost. With 3 seeds, job 7 is plan 2
        // under seed 1.
        PlayOutcome& o = out[j / seeds_.size()][j % seeds_.size()];
        // A job without an answer becomes a failed outcome, so combine rules its plan out instead
        // of the whole search stopping.
        if (answers[j]) o = decodeOutcome(*answers[j]);
        else o.failed = true;
    }
    plays_ += static_cast<long>(jobs.size());
    return out;
}

// Finds seeds that between them show the different pairs of drain picks. Each trial only starts a
// game and reads the picks from its state, without stepping it.
std::vector<std::uint64_t> coveringSeeds(const RunnerOptions& runner) {
    auto picks = [&](std::uint64_t seed) {
        Options o;
        o.headless = true;
        o.seed = seed;
        eng::EngineOptions e = engineOptions(o, runner.assetsDir);
        e.documentsInMemory = true;
        e.dataDir = std::filesystem::temp_directory_path();  // never written: a first start in memory
        std::pair<int, int> p{0, 0};
        {
            Tovarin game(std::move(e), runner.hole, runner.courses);
            if (auto* scene = dynamic_cast<GameScene*>(game.engine().scenes().current())) {
                const HoleState& s = scene->play().s;
                p = {s.drainPickA.value_or(0), s.drainPickB.value_or(0)};
            }
        }
        return p;
    };
    std::vector<std::uint64_t> seeds{runner.seed};
    // The pair 0, 0 means that no pick was drawn, so other seeds would add nothing to tell apart
    // and one is enough.
    if (picks(runner.seed) == std::pair{0, 0}) return seeds;
    std::set<std::pair<int, int>> seen{picks(runner.seed)};
    for (std::uint64_t s = 1; s <= 200; ++s) {
        if (s == runner.seed) continue;
        // insert reports whether the pair is new, so a seed that repeats a known pair is left out.
        // The runner's seed stays at the front of the list.
        if (seen.insert(picks(s)).second) seeds.push_back(s);
    }
    return seeds;
}

// Varies one stroke at a time and leaves the plan's other strokes as they are. A plan of two
// strokes gives 2 x 81 = 162 variants, each played under every seed of the pool.
std::vector<Forgiveness> measureForgiveness(PlayPool& pool, const std::vector<std::vector<StrokePlan>>& plans) {
    // Every nearby drag of every stroke of every plan, played in one go.
    constexpr int kSide = 2 * kForgivenessSteps + 1;
    std::vector<std::vector<StrokePlan>> nearby;
    for (const auto& plan : plans) {
        for (size_t i = 0; i < plan.size(); ++i) {
            for (int a = -kForgivenessSteps; a <= kForgivenessSteps; ++a) {
                for (int l = -kForgivenessSteps; l <= kForgivenessSteps; ++l) {
                    auto p = plan;
                    p[i].degrees = wrap(p[i].degrees + kForgivenessDegrees * a / kForgivenessSteps);
                    // Lengths are capped at 70, so for a full drag of 70 the four longer steps
                    // play the same 70 as the middle one.
                    p[i].length = std::min(70.0, p[i].length * (1 + kForgivenessPower * l / kForgivenessSteps));
                    nearby.push_back(std::move(p));
                }
            }
        }
    }
    const auto outs = pool.playAll(nearby);
    std::vector<Forgiveness> result;
    size_t at = 0;
    for (const auto& plan : plans) {
        Forgiveness f;
        // Still works: drops in with no more strokes than the plan has (at most the star limit when stored).
        const int T = static_cast<int>(plan.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            int works = 0;
            // The index runs on across strokes and plans, so these loops must follow the order in
            // which the variants were built above.
            for (int k = 0; k < kSide * kSide; ++k, ++at) {
                bool ok = true;
                for (const PlayOutcome& o : outs[at]) ok = ok && !o.failed && o.holed && o.strokesPlayed <= T;
                works += ok;
            }
            // The unchanged drag is one of the 81. If 54 of them still work, the share is 0.67.
            f.perStroke.push_back(static_cast<double>(works) / (kSide * kSide));
        }
        result.push_back(std::move(f));
    }
    return result;
}

Forgiveness measureForgiveness(PlayPool& pool, const std::vector<StrokePlan>& plan) {
    return measureForgiveness(pool, std::vector<std::vector<StrokePlan>>{plan}).front();
}

// Throws when the hole has no course source. When no plan holes, the result comes back with found
// still false, but with its seeds, play count and time filled in.
Solution solve(const SearchOptions& options) {
    const auto t0 = std::chrono::steady_clock::now();
    auto log = [&](const std::string& line) {
        if (options.log) options.log(line);
    };
    const int hole = options.runner.hole;
    const int T = starLimit(hole);
    const HoleLayout& layout = holeLayout(hole);
    // A star limit of 3 searches up to 4 strokes by default, and 7 is the ceiling even for a
    // larger option.
    const int maxStrokes = std::min(7, options.maxStrokes > 0 ? options.maxStrokes : T + 1);

    RunnerOptions runner = options.runner;
    // Must come before coveringSeeds and the pool, which use this copy of the options and so share
    // one library.
    if (!runner.courses) runner.courses = CourseLibrary::load(runner.assetsDir / "courses");
    const CourseSource* course = runner.courses->source("level" + std::to_string(hole));
    if (!course) throw std::runtime_error("hole " + std::to_string(hole) + " has no course source");
    std::map<int, std::vector<Point>> drainExits;
    const HoleElements* elements = runner.courses->elements().hole(hole);
    if (elements)
        for (const DrainRow& d : elements->drains) drainExits[d.drain] = d.exits;
    // Walls and blocks that stand still bar the way like the course's own walls.
    const std::vector<Polygon> standing = standingWalls(*runner.courses, elements);
    const GateAwareWay way(*course, layout.holePoint, elements, drainExits, standing);

    Solution best;
    best.seeds = coveringSeeds(runner);
    PlayPool pool(runner, options.workers, best.seeds);

    std::vector<int> waits = options.waits;
    if (waits.empty()) {
        // Still courses need no timing; moving elements are met at different points of their loops.
        if (!elements || elements->loops.empty()) waits = {0};
        else
            for (int w = 0; w <= 150; w += 15) waits.push_back(w);
    }

    // The candidate at index i belongs to the plan at index i. The refinement below relies on that
    // order.
    auto evaluate = [&](const std::vector<std::vector<StrokePlan>>& plans) {
        const auto outs = pool.playAll(plans);
        std::vector<Candidate> cands;
        cands.reserve(plans.size());
        for (size_t i = 0; i < plans.size(); ++i) cands.push_back(combine(plans[i], outs[i], way));
        return cands;
    };

    // One candidate with an empty plan stands for the start of the hole, so the first round needs
    // no case of its own.
    std::vector<Candidate> beam(1);
    // The first round with a drop ends the search, so longer plans are tried only after every
    // shorter round came up empty.
    for (int k = 1; k <= maxStrokes && !best.found; ++k) {
        // 1. The coarse grid from every place of the beam.
        std::vector<std::vector<StrokePlan>> plans;
        // One place costs 1296 plans per wait. With the eleven default waits from 0 to 150 that is
        // 14256, times the number of seeds in games.
        for (const Candidate& node : beam)
            for (int w : waits)
                for (double a = 0; a < 360; a += kAngleStep)
                    for (double len : kLengths) {
                        auto p = node.plan;
                        p.push_back({w, a, len});
                        plans.push_back(std::move(p));
                    }
        std::vector<Candidate> cands = evaluate(plans);
        std::vector<Candidate> holed;
        // Copied rather than moved, because the candidates are still needed for refining and for
        // the next beam.
        for (const Candidate& c : cands)
            if (c.holed) holed.push_back(c);
        log("  stroke " + std::to_string(k) + ": " + std::to_string(cands.size()) + " drags from " +
            std::to_string(beam.size()) + " places, " + std::to_string(holed.size()) + " holed");

        // 2. No drop yet: refine the nearest misses, each by a shrinking pattern round it.
        if (holed.empty()) {
            std::vector<size_t> order(cands.size());
            // Indices are sorted instead of the candidates, which stay where they are.
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cands[a].nearMiss < cands[b].nearMiss; });
            std::vector<Candidate> seedsToRefine;
            for (size_t i : order) {
                const Candidate& c = cands[i];
                if (c.failed || seedsToRefine.size() >= static_cast<size_t>(options.refineWidth)) continue;
                // Misses come nearest first, so the one kept from a cluster of similar drags is
                // its best, and the width is spread over different drags.
                bool close = false;
                for (const Candidate& s : seedsToRefine) {
                    const StrokePlan &x = c.plan.back(), &y = s.plan.back();
                    close = close || (sameWayThere(s.plan, c.plan) && x.wait == y.wait &&
                                      std::abs(x.degrees - y.degrees) < 6 && std::abs(x.length - y.length) < 10);
                }
                if (!close) seedsToRefine.push_back(c);
            }
            std::vector<Candidate> current = seedsToRefine;
            // Starts at 1.25 degrees and 6 %. Two steps out, the first round reaches 2.5 degrees,
            // the next direction of the coarse grid; by the fifth round a step is about 0.08
            // degrees.
            double da = kAngleStep / 2, dl = 0.06;
            for (int round = 0; round < 5 && holed.empty(); ++round, da /= 2, dl /= 2) {
                std::vector<std::vector<StrokePlan>> refine;
                for (const Candidate& c : current)
                    for (int i = -2; i <= 2; ++i)
                        for (int j = -2; j <= 2; ++j) {
                            // The centre has already been played as the current candidate.
                            if (i == 0 && j == 0) continue;
                            auto p = c.plan;
                            p.back().degrees = wrap(p.back().degrees + i * da);
                            p.back().length = std::clamp(p.back().length * (1 + j * dl), 10.5, 70.0);
                            refine.push_back(std::move(p));
                        }
                std::vector<Candidate> found = evaluate(refine);
                // The 5 x 5 pattern without its centre. It must follow the loops above, because
                // the variants of candidate c are found at c * 24 up to c * 24 + 23.
                const size_t per = 24;
                for (size_t c = 0; c < current.size(); ++c) {
                    for (size_t i = c * per; i < (c + 1) * per && i < found.size(); ++i) {
                        if (found[i].holed) holed.push_back(found[i]);
                        // The pattern moves to its best variant, and stays put for a finer round
                        // when none came nearer.
                        if (!found[i].failed && found[i].nearMiss < current[c].nearMiss) current[c] = found[i];
                    }
                }
                // Refined drags can also become places to go on from. They are moved only now,
                // after the loop above has read them.
                for (Candidate& c : found) cands.push_back(std::move(c));
            }
            log("  stroke " + std::to_string(k) + ": refined " + std::to_string(seedsToRefine.size()) +
                " near misses, " + std::to_string(holed.size()) + " holed");
        }

        if (!holed.empty()) {
            // Prefer drops whose neighbours drop too, counted two ways: a last stroke whose near
            // drags drop from the same place (it forgives itself), and one whose near drags drop
            // from any place the earlier strokes led to (it forgives an earlier stroke that went a
            // little astray). The most forgiving of the best few of each, one per way there, wins.
            auto neighbours = [&](const Candidate& c, bool samePlace) {
                int n = 0;
                for (const Candidate& o : holed) {
                    const StrokePlan &x = c.plan.back(), &y = o.plan.back();
                    double d = std::abs(x.degrees - y.degrees);
                    // Measures the short way round the circle: 358.75 and 1.25 degrees differ by
                    // 2.5, not 357.5.
                    d = std::min(d, 360 - d);
                    // The factor 1.01 lets a full grid step pass despite rounding. A logarithm
                    // below 0.3 means a length ratio under about 1.35, so 27 and 34 are neighbours
                    // but 27 and 42 are not. A candidate also counts itself, which shifts all
                    // counts alike.
                    n += o.plan.size() == c.plan.size() && (!samePlace || sameWayThere(o.plan, c.plan)) && x.wait == y.wait &&
                         d <= kAngleStep * 1.01 && std::abs(std::log(x.length / y.length)) < 0.3;
                }
                return n;
            };
            std::vector<size_t> trials;
            for (bool samePlace : {true, false}) {
                std::vector<std::pair<int, size_t>> ranked;
                // The count is negated so that an ascending sort puts the most neighbours first;
                // equal counts stay in index order.
                for (size_t i = 0; i < holed.size(); ++i) ranked.push_back({-neighbours(holed[i], samePlace), i});
                std::stable_sort(ranked.begin(), ranked.end());
                std::vector<size_t> taken;
                for (const auto& r : ranked) {
                    if (taken.size() >= kForgivenessTrials) break;
                    const auto& plan = holed[r.second].plan;
                    const bool sameWay = std::any_of(taken.begin(), taken.end(),
                                                     [&](size_t t) { return sameWayThere(plan, holed[t].plan); });
                    // One-stroke plans all share the same empty way there, so without the size
                    // check only one of them would be tried.
                    if (sameWay && plan.size() > 1) continue;
                    taken.push_back(r.second);
                    // A plan chosen by both rankings is measured once, which leaves at most 16
                    // trials.
                    if (std::find(trials.begin(), trials.end(), r.second) == trials.end()) trials.push_back(r.second);
                }
            }
            std::vector<std::vector<StrokePlan>> trialPlans;
            for (size_t i : trials) trialPlans.push_back(holed[i].plan);
            const std::vector<Forgiveness> shares = measureForgiveness(pool, trialPlans);
            // Below any possible share, so a drop is taken even if its forgiveness is 0. The
            // strict comparison keeps the earlier trial on a tie.
            double bestShare = -1;
            for (size_t t = 0; t < trials.size(); ++t) {
                const Candidate& c = holed[trials[t]];
                const Forgiveness& f = shares[t];
                if (f.minimum() > bestShare) {
                    bestShare = f.minimum();
                    best.found = true;
                    best.strokes = c.strokes;
                    best.plan = c.plan;
                    best.outcome = c.first;
                    best.forgiveness = f;
                }
            }
            break;
        }

        // 3. The places to go on from: the nearest to the hole by the way round the walls, one per spot.
        std::vector<Candidate> next;
        // Goes on only from plans whose ball is still in play under the first seed and whose game
        // counted exactly one stroke per drag. The candidates are moved out, so the list must not
        // be used after this.
        for (Candidate& c : cands)
            if (!c.failed && !c.first.holed && c.first.strokesPlayed == k) next.push_back(std::move(c));
        std::sort(next.begin(), next.end(), [](const Candidate& a, const Candidate& b) { return a.restScore < b.restScore; });
        beam.clear();
        std::set<std::pair<int, int>> spots;
        for (Candidate& c : next) {
            if (static_cast<int>(beam.size()) >= options.beamWidth) break;
            // A spot is a square of 6 units. Rests at (100, 200) and (101, 203) both fall in
            // square 16, 33, and only the one nearer the hole is kept.
            if (!spots.insert({static_cast<int>(c.restX / 6), static_cast<int>(c.restY / 6)}).second) continue;
            beam.push_back(std::move(c));
        }
        // With no place left to play from, the search ends without a solution.
        if (beam.empty()) break;
        char line[160];
        std::snprintf(line, sizeof line, "  stroke %d: going on from %zu places, nearest %.1f units from the hole", k,
                      beam.size(), static_cast<double>(beam.front().restScore));
        log(line);
    }

    // Counts the games of the grid, the refinement and the forgiveness trials, but not the ones
    // coveringSeeds started, which do not go through the pool.
    best.plays = pool.plays();
    best.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return best;
}

// Expects a solution that was found, since the script comes from its outcome. The lines before the
// script start with # and hold the summary, the seeds and the plan in readable numbers.
std::string solutionFile(int hole, const Solution& s) {
    char buf[256];
    std::string out;
    out += "# Hole " + std::to_string(hole) + ": star limit " + std::to_string(starLimit(hole)) + ", holed in " +
           std::to_string(s.strokes) + (s.strokes == 1 ? " stroke" : " strokes") + " without boosts.\n";
    out += "# Found by tovarin_solver; replay: tovarin --headless --hole " + std::to_string(hole) +
           " --script courses/solutions/level" + std::to_string(hole) + ".txt\n";
    out += "# Forgiveness (share of drags within 2 degrees and 5 % of drag length that still hole):";
    for (size_t i = 0; i < s.forgiveness.perStroke.size(); ++i) {
        std::snprintf(buf, sizeof buf, " stroke %zu %.0f %%%s", i + 1, 100 * s.forgiveness.perStroke[i],
                      i + 1 < s.forgiveness.perStroke.size() ? "," : "");
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "; least %.0f %%.\n", 100 * s.forgiveness.minimum());
    out += buf;
    out += "# seeds:";
    // The order matters to a reader: the first seed is the one whose game the script's frames come
    // from.
    for (std::uint64_t seed : s.seeds) out += " " + std::to_string(seed);
    out += "\n";
    for (size_t i = 0; i < s.plan.size(); ++i) {
        std::snprintf(buf, sizeof buf, "# stroke %zu: %.2f degrees, drag %.2f, %d frames after the ball lies still\n", i + 1,
                      s.plan[i].degrees, s.plan[i].length, s.plan[i].wait);
        out += buf;
    }
    out += s.outcome.script;
    // The script's frames are those of the first seed's game; under another seed (another pipe drawn
    // on hole 18) the ball can take longer to drop, so the replay runs on until every seed's has.
    out += "wait " + std::to_string(kSolutionTailFrames) + "\n";
    return out;
}

}  // namespace tov::solver
