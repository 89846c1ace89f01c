#include "tools/solver/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <thread>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

#include "app/tovarin.h"
#include "courses/element_tables.h"
#include "courses/layouts.h"
#include "play/game_scene.h"
#include "tools/solver/gate_way.h"

namespace tov::solver {

namespace {

constexpr double kForgivenessDegrees = 2, kForgivenessPower = 0.05;
constexpr int kForgivenessSteps = 4;  // each side: a 9 x 9 grid
constexpr size_t kForgivenessTrials = 8;  // holing plans, by each ranking, whose forgiveness is measured

// Coarse grid of every stroke: directions all round, drag lengths from soft to full.
constexpr double kAngleStep = 2.5;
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
    PlayOutcome first;
};

Candidate combine(std::vector<StrokePlan> plan, const std::vector<PlayOutcome>& outs, const GateAwareWay& way) {
    Candidate c;
    c.plan = std::move(plan);
    c.holed = true;
    for (const PlayOutcome& o : outs) {
        c.failed = c.failed || o.failed;
        c.holed = c.holed && o.holed;
        c.strokes = std::max(c.strokes, o.strokesPlayed);
        const float score = o.holed ? 0 : way.distance(o.restX(), o.restY(), o.strokes.empty() ? 0 : o.strokes.back().opened);
        c.restScore = std::max(c.restScore, score);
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

bool sameStroke(const StrokePlan& a, const StrokePlan& b) {
    return a.wait == b.wait && a.degrees == b.degrees && a.length == b.length;
}

// The same strokes before the last one: the same place to play the last stroke from.
bool sameWayThere(const std::vector<StrokePlan>& a, const std::vector<StrokePlan>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end() - 1, b.begin(), sameStroke);
}

double wrap(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

double Forgiveness::minimum() const {
    return perStroke.empty() ? 0 : *std::min_element(perStroke.begin(), perStroke.end());
}

namespace {

// --- messages between the solver and its workers: a length, then the bytes --------------------

class Writer {
public:
    template <class T>
    void put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void putString(const std::string& s) {
        put(static_cast<std::uint32_t>(s.size()));
        bytes_ += s;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class Reader {
public:
    explicit Reader(const std::string& b) : b_(b) {}
    template <class T>
    T get() {
        T v{};
        if (at_ + sizeof v > b_.size()) throw std::runtime_error("a short message from a worker");
        std::memcpy(&v, b_.data() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    std::string getString() {
        const auto n = get<std::uint32_t>();
        if (at_ + n > b_.size()) throw std::runtime_error("a short message from a worker");
        std::string s = b_.substr(at_, n);
        at_ += n;
        return s;
    }

private:
    const std::string& b_;
    size_t at_ = 0;
};

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

bool readAll(int fd, char* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::read(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

bool sendMessage(int fd, const std::string& bytes) {
    const auto n = static_cast<std::uint32_t>(bytes.size());
    return writeAll(fd, reinterpret_cast<const char*>(&n), sizeof n) && writeAll(fd, bytes.data(), bytes.size());
}

bool receiveMessage(int fd, std::string& bytes) {
    std::uint32_t n = 0;
    if (!readAll(fd, reinterpret_cast<char*>(&n), sizeof n)) return false;
    bytes.resize(n);
    return readAll(fd, bytes.data(), n);
}

std::string encodeJob(const std::vector<StrokePlan>& plan, std::uint64_t seed) {
    Writer w;
    w.put(seed);
    w.put(static_cast<std::uint32_t>(plan.size()));
    for (const StrokePlan& p : plan) w.put(p);
    return w.bytes();
}

std::string encodeOutcome(const PlayOutcome& o) {
    Writer w;
    w.put(static_cast<std::uint32_t>(o.strokes.size()));
    for (const StrokeOutcome& s : o.strokes) w.put(s);
    w.put(o.holed);
    w.put(o.failed);
    w.put(o.strokesPlayed);
    w.put(o.stars);
    w.put(o.lastFrame);
    w.putString(o.script);
    return w.bytes();
}

PlayOutcome decodeOutcome(const std::string& bytes) {
    Reader r(bytes);
    PlayOutcome o;
    o.strokes.resize(r.get<std::uint32_t>());
    for (StrokeOutcome& s : o.strokes) s = r.get<StrokeOutcome>();
    o.holed = r.get<bool>();
    o.failed = r.get<bool>();
    o.strokesPlayed = r.get<int>();
    o.stars = r.get<int>();
    o.lastFrame = r.get<int>();
    o.script = r.getString();
    return o;
}

// A worker's whole life: jobs in, outcomes out, until the solver closes its end.
[[noreturn]] void workerMain(const RunnerOptions& runner, int in, int out) {
    HoleRunner h(runner);
    std::string job;
    while (receiveMessage(in, job)) {
        Reader r(job);
        const auto seed = r.get<std::uint64_t>();
        std::vector<StrokePlan> plan(r.get<std::uint32_t>());
        for (StrokePlan& p : plan) p = r.get<StrokePlan>();
        PlayOutcome o;
        try {
            o = h.play(plan, seed);
        } catch (const std::exception&) {
            o.failed = true;
        }
        if (!sendMessage(out, encodeOutcome(o))) break;
    }
    h.~HoleRunner();  // its documents folder goes with it
    std::_Exit(0);
}

}  // namespace

PlayPool::PlayPool(const RunnerOptions& runner, int workers, std::vector<std::uint64_t> seeds)
    : runner_(runner), workers_(static_cast<size_t>(std::max(1, workers))), seeds_(std::move(seeds)) {
    if (seeds_.empty()) seeds_.push_back(runner_.seed);
    std::signal(SIGPIPE, SIG_IGN);
    for (Worker& w : workers_) start(w);
}

PlayPool::~PlayPool() {
    for (Worker& w : workers_) stop(w);
}

void PlayPool::start(Worker& w) {
    int jobs[2], results[2];
    if (::pipe(jobs) != 0 || ::pipe(results) != 0) throw std::runtime_error("no pipe for a worker");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("no worker process");
    if (pid == 0) {
        ::close(jobs[1]);
        ::close(results[0]);
        // The solver's ends of the other workers' pipes: held here, they would keep those workers
        // from ever seeing the end of their jobs.
        for (const Worker& other : workers_) {
            if (other.pid < 0) continue;
            ::close(other.toWorker);
            ::close(other.fromWorker);
        }
        workerMain(runner_, jobs[0], results[1]);
    }
    ::close(jobs[0]);
    ::close(results[1]);
    w = {pid, jobs[1], results[0]};
}

void PlayPool::stop(Worker& w) {
    if (w.pid < 0) return;
    ::close(w.toWorker);
    ::close(w.fromWorker);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    w = {};
}

std::vector<std::vector<PlayOutcome>> PlayPool::playAll(const std::vector<std::vector<StrokePlan>>& plans) {
    std::vector<std::vector<PlayOutcome>> out(plans.size(), std::vector<PlayOutcome>(seeds_.size()));
    const size_t jobs = plans.size() * seeds_.size();
    size_t next = 0, done = 0;
    std::vector<long> busy(workers_.size(), -1);  // the job a worker plays, or -1
    auto give = [&](size_t i) {
        if (next >= jobs) return;
        const size_t j = next++;
        busy[i] = static_cast<long>(j);
        if (!sendMessage(workers_[i].toWorker, encodeJob(plans[j / seeds_.size()], seeds_[j % seeds_.size()]))) {
            // A worker that died takes its job with it: the job counts as failed, a new worker takes over.
            out[j / seeds_.size()][j % seeds_.size()].failed = true;
            busy[i] = -1;
            ++done;
            stop(workers_[i]);
            start(workers_[i]);
        }
    };
    for (size_t i = 0; i < workers_.size(); ++i) give(i);
    std::vector<pollfd> fds(workers_.size());
    std::string bytes;
    while (done < jobs) {
        for (size_t i = 0; i < workers_.size(); ++i) fds[i] = {workers_[i].fromWorker, static_cast<short>(busy[i] >= 0 ? POLLIN : 0), 0};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("waiting for the workers failed");
        }
        for (size_t i = 0; i < workers_.size(); ++i) {
            if (busy[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const auto j = static_cast<size_t>(busy[i]);
            PlayOutcome& o = out[j / seeds_.size()][j % seeds_.size()];
            busy[i] = -1;
            ++done;
            if (receiveMessage(workers_[i].fromWorker, bytes)) {
                o = decodeOutcome(bytes);
            } else {
                o.failed = true;
                stop(workers_[i]);
                start(workers_[i]);
            }
            give(i);
        }
    }
    plays_ += static_cast<long>(jobs);
    return out;
}

std::vector<std::uint64_t> coveringSeeds(const RunnerOptions& runner) {
    auto picks = [&](std::uint64_t seed) {
        const auto dir = std::filesystem::temp_directory_path() / ("tovarin-seeds-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Options o;
        o.headless = true;
        o.dataDir = dir;
        o.seed = seed;
        std::pair<int, int> p{0, 0};
        {
            Tovarin game(engineOptions(o, runner.assetsDir), runner.hole, runner.courses);
            if (auto* scene = dynamic_cast<GameScene*>(game.engine().scenes().current())) {
                const HoleState& s = scene->play().s;
                p = {s.drainPickA.value_or(0), s.drainPickB.value_or(0)};
            }
        }
        std::filesystem::remove_all(dir);
        return p;
    };
    std::vector<std::uint64_t> seeds{runner.seed};
    if (picks(runner.seed) == std::pair{0, 0}) return seeds;
    std::set<std::pair<int, int>> seen{picks(runner.seed)};
    for (std::uint64_t s = 1; s <= 200; ++s) {
        if (s == runner.seed) continue;
        if (seen.insert(picks(s)).second) seeds.push_back(s);
    }
    return seeds;
}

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
            for (int k = 0; k < kSide * kSide; ++k, ++at) {
                bool ok = true;
                for (const PlayOutcome& o : outs[at]) ok = ok && !o.failed && o.holed && o.strokesPlayed <= T;
                works += ok;
            }
            f.perStroke.push_back(static_cast<double>(works) / (kSide * kSide));
        }
        result.push_back(std::move(f));
    }
    return result;
}

Forgiveness measureForgiveness(PlayPool& pool, const std::vector<StrokePlan>& plan) {
    return measureForgiveness(pool, std::vector<std::vector<StrokePlan>>{plan}).front();
}

Solution solve(const SearchOptions& options) {
    const auto t0 = std::chrono::steady_clock::now();
    auto log = [&](const std::string& line) {
        if (options.log) options.log(line);
    };
    const int hole = options.runner.hole;
    const int T = starLimit(hole);
    const HoleLayout& layout = holeLayout(hole);
    const int maxStrokes = std::min(7, options.maxStrokes > 0 ? options.maxStrokes : T + 1);

    RunnerOptions runner = options.runner;
    if (!runner.courses) runner.courses = CourseLibrary::load(runner.assetsDir / "courses");
    const CourseSource* course = runner.courses->source("level" + std::to_string(hole));
    if (!course) throw std::runtime_error("hole " + std::to_string(hole) + " has no course source");
    std::map<int, std::vector<Point>> drainExits;
    const HoleElements* elements = elementTables(runner.assetsDir / "courses" / "elements").hole(hole);
    if (elements)
        for (const DrainRow& d : elements->drains) drainExits[d.drain] = d.exits;
    // Walls and blocks that stand still bar the way like the course's own walls.
    std::vector<Polygon> standing;
    if (elements) {
        std::set<int> moving;
        for (const MotionLoop& l : elements->loops)
            for (const LoopMember& m : l.members) moving.insert(m.position);
        for (const ElementRow& r : elements->elements) {
            if (!isWallKind(r.kind) || moving.count(r.position)) continue;
            const CourseSource* shape = runner.courses->source(kindInfo(r.kind).shape);
            if (!shape) continue;
            const double a = r.turn * M_PI / 180, c = std::cos(a), sn = std::sin(a);
            for (const FixtureRecord& f : shape->fixtures) {
                Polygon placed;
                for (const Point& p : f.polygon())
                    placed.push_back({static_cast<float>(r.at.x + p.x * c - p.y * sn), static_cast<float>(r.at.y + p.x * sn + p.y * c)});
                if (!placed.empty()) standing.push_back(std::move(placed));
            }
        }
    }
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

    auto evaluate = [&](const std::vector<std::vector<StrokePlan>>& plans) {
        const auto outs = pool.playAll(plans);
        std::vector<Candidate> cands;
        cands.reserve(plans.size());
        for (size_t i = 0; i < plans.size(); ++i) cands.push_back(combine(plans[i], outs[i], way));
        return cands;
    };

    std::vector<Candidate> beam(1);
    for (int k = 1; k <= maxStrokes && !best.found; ++k) {
        // 1. The coarse grid from every place of the beam.
        std::vector<std::vector<StrokePlan>> plans;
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
        for (const Candidate& c : cands)
            if (c.holed) holed.push_back(c);
        log("  stroke " + std::to_string(k) + ": " + std::to_string(cands.size()) + " drags from " +
            std::to_string(beam.size()) + " places, " + std::to_string(holed.size()) + " holed");

        // 2. No drop yet: refine the nearest misses, each by a shrinking pattern round it.
        if (holed.empty()) {
            std::vector<size_t> order(cands.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cands[a].nearMiss < cands[b].nearMiss; });
            std::vector<Candidate> seedsToRefine;
            for (size_t i : order) {
                const Candidate& c = cands[i];
                if (c.failed || seedsToRefine.size() >= static_cast<size_t>(options.refineWidth)) continue;
                bool close = false;
                for (const Candidate& s : seedsToRefine) {
                    const StrokePlan &x = c.plan.back(), &y = s.plan.back();
                    close = close || (sameWayThere(s.plan, c.plan) && x.wait == y.wait &&
                                      std::abs(x.degrees - y.degrees) < 6 && std::abs(x.length - y.length) < 10);
                }
                if (!close) seedsToRefine.push_back(c);
            }
            std::vector<Candidate> current = seedsToRefine;
            double da = kAngleStep / 2, dl = 0.06;
            for (int round = 0; round < 5 && holed.empty(); ++round, da /= 2, dl /= 2) {
                std::vector<std::vector<StrokePlan>> refine;
                for (const Candidate& c : current)
                    for (int i = -2; i <= 2; ++i)
                        for (int j = -2; j <= 2; ++j) {
                            if (i == 0 && j == 0) continue;
                            auto p = c.plan;
                            p.back().degrees = wrap(p.back().degrees + i * da);
                            p.back().length = std::clamp(p.back().length * (1 + j * dl), 10.5, 70.0);
                            refine.push_back(std::move(p));
                        }
                std::vector<Candidate> found = evaluate(refine);
                const size_t per = 24;
                for (size_t c = 0; c < current.size(); ++c) {
                    for (size_t i = c * per; i < (c + 1) * per && i < found.size(); ++i) {
                        if (found[i].holed) holed.push_back(found[i]);
                        if (!found[i].failed && found[i].nearMiss < current[c].nearMiss) current[c] = found[i];
                    }
                }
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
                    d = std::min(d, 360 - d);
                    n += o.plan.size() == c.plan.size() && (!samePlace || sameWayThere(o.plan, c.plan)) && x.wait == y.wait &&
                         d <= kAngleStep * 1.01 && std::abs(std::log(x.length / y.length)) < 0.3;
                }
                return n;
            };
            std::vector<size_t> trials;
            for (bool samePlace : {true, false}) {
                std::vector<std::pair<int, size_t>> ranked;
                for (size_t i = 0; i < holed.size(); ++i) ranked.push_back({-neighbours(holed[i], samePlace), i});
                std::stable_sort(ranked.begin(), ranked.end());
                std::vector<size_t> taken;
                for (const auto& r : ranked) {
                    if (taken.size() >= kForgivenessTrials) break;
                    const auto& plan = holed[r.second].plan;
                    const bool sameWay = std::any_of(taken.begin(), taken.end(),
                                                     [&](size_t t) { return sameWayThere(plan, holed[t].plan); });
                    if (sameWay && plan.size() > 1) continue;
                    taken.push_back(r.second);
                    if (std::find(trials.begin(), trials.end(), r.second) == trials.end()) trials.push_back(r.second);
                }
            }
            std::vector<std::vector<StrokePlan>> trialPlans;
            for (size_t i : trials) trialPlans.push_back(holed[i].plan);
            const std::vector<Forgiveness> shares = measureForgiveness(pool, trialPlans);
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
        for (Candidate& c : cands)
            if (!c.failed && !c.first.holed && c.first.strokesPlayed == k) next.push_back(std::move(c));
        std::sort(next.begin(), next.end(), [](const Candidate& a, const Candidate& b) { return a.restScore < b.restScore; });
        beam.clear();
        std::set<std::pair<int, int>> spots;
        for (Candidate& c : next) {
            if (static_cast<int>(beam.size()) >= options.beamWidth) break;
            if (!spots.insert({static_cast<int>(c.restX / 6), static_cast<int>(c.restY / 6)}).second) continue;
            beam.push_back(std::move(c));
        }
        if (beam.empty()) break;
        char line[160];
        std::snprintf(line, sizeof line, "  stroke %d: going on from %zu places, nearest %.1f units from the hole", k,
                      beam.size(), static_cast<double>(beam.front().restScore));
        log(line);
    }

    best.plays = pool.plays();
    best.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return best;
}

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
    for (std::uint64_t seed : s.seeds) out += " " + std::to_string(seed);
    out += "\n";
    for (size_t i = 0; i < s.plan.size(); ++i) {
        std::snprintf(buf, sizeof buf, "# stroke %zu: %.2f degrees, drag %.2f, %d frames after the ball is ready\n", i + 1,
                      s.plan[i].degrees, s.plan[i].length, s.plan[i].wait);
        out += buf;
    }
    out += s.outcome.script;
    return out;
}

}  // namespace tov::solver
