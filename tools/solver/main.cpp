// tovarin_solver: finds a way to hole each course within its star limit, with the game's own rules
// and physics (the real play scene, headless, in-process in worker processes of its own), and
// stores it as an input script under courses/solutions.
//
//   tovarin_solver --hole N [--write]     solve one hole (--hole may be given several times)
//   tovarin_solver --all [--write]        every hole that has a course source
//   tovarin_solver --hole N --pin         replays the stored solution of hole N (--all: of every
//                                         hole) under each of its seeds and records in the file
//                                         where the ball came to rest after every stroke and the
//                                         frame the hole ended, without searching anew
//
// Options:
//   --workers K      worker processes, each playing one game at a time (default: the machine's cores)
//   --beam B         places kept after each stroke (8)
//   --refine R       near misses refined at each stroke (12)
//   --max-strokes S  how deep to look (default: the star limit plus one, to report a hole that
//                    needs more)
//   --waits W1,W2    frames to wait before each stroke (default: 0, or 0 to 150 by 15 where
//                    elements move)
//   --assets DIR     the built assets; --out DIR where --write stores levelN.txt; --quiet
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "game/tovarin.h"
#include "courses/layouts.h"
#include "tools/solver/command_line.h"
#include "tools/solver/script_replay.h"
#include "tools/solver/search.h"
#include "tools/solver/solution_file.h"

namespace {

using namespace tov;
using namespace tov::solver;

struct Args {
    std::vector<int> holes;
    bool all = false, write = false, quiet = false, pin = false;
    int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int beam = 8, refine = 12, maxStrokes = 0;
    std::vector<int> waits;
    std::filesystem::path assets = TOVARIN_ASSETS_DIR;
    std::filesystem::path out = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "solutions";
};

Args parse(int argc, char** argv) {
    Args a;
    std::vector<std::string> w(argv + 1, argv + argc);
    for (size_t i = 0; i < w.size(); ++i) {
        auto value = [&]() -> std::string {
            if (i + 1 >= w.size()) throw std::invalid_argument(w[i] + " needs a value");
            return w[++i];
        };
        if (w[i] == "--hole") a.holes.push_back(wholeNumberOption(value(), "--hole"));
        else if (w[i] == "--all") a.all = true;
        else if (w[i] == "--write") a.write = true;
        else if (w[i] == "--pin") a.pin = true;
        else if (w[i] == "--quiet") a.quiet = true;
        else if (w[i] == "--workers" || w[i] == "--threads") a.workers = std::max(1, wholeNumberOption(value(), w[i]));
        else if (w[i] == "--beam") a.beam = std::max(1, wholeNumberOption(value(), "--beam"));
        else if (w[i] == "--refine") a.refine = std::max(1, wholeNumberOption(value(), "--refine"));
        else if (w[i] == "--max-strokes") a.maxStrokes = wholeNumberOption(value(), "--max-strokes");
        else if (w[i] == "--waits") {
            std::stringstream ss(value());
            for (std::string part; std::getline(ss, part, ',');) a.waits.push_back(wholeNumberOption(part, "--waits"));
        } else if (w[i] == "--assets") a.assets = value();
        else if (w[i] == "--out") a.out = value();
        else throw std::invalid_argument("unknown option " + w[i]);
    }
    for (int h : a.holes)
        if (h < 1 || h > kCourseHoles) throw std::invalid_argument("there is no hole " + std::to_string(h));
    if (a.holes.empty() && !a.all) throw std::invalid_argument("say which hole: --hole N, or --all");
    return a;
}

// Plays the stored file the way the game binary does, through its script reader, under each of
// its seeds: the pins of every seed, or why the file cannot be stored as a solution.
struct Pinned {
    std::vector<Pin> pins;
    std::string problem;  // empty when every seed holes for three stars
};

Pinned pinSolution(const Args& a, int hole, const std::string& file, const std::vector<std::uint64_t>& seeds,
                   std::shared_ptr<const CourseLibrary> courses) {
    Pinned out;
    const auto dir = scratchDir("solver-check");
    for (std::uint64_t seed : seeds) {
        const ScriptReplay r = replayScript(a.assets, courses, hole, file, seed, dir);
        if (!r.holeEnded || r.stars != 3) {
            out.problem = "the script replay under seed " + std::to_string(seed) + " gave " +
                          (r.holeEnded ? std::to_string(r.stars) + " stars" : std::string("no end of the hole"));
            return out;
        }
        out.pins.push_back(pinOf(seed, r));
    }
    return out;
}

// --pin: the stored solutions pinned again as they play now.
int pinStored(const Args& a, std::shared_ptr<const CourseLibrary> courses) {
    int failures = 0;
    for (int hole : a.holes) {
        const auto path = a.out / ("level" + std::to_string(hole) + ".txt");
        std::ifstream in(path);
        if (!in) {
            std::printf("hole %d: no stored solution in %s\n", hole, path.filename().string().c_str());
            ++failures;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        try {
            const StoredSolution stored = readSolution(text.str());
            const Pinned p = pinSolution(a, hole, stored.text, stored.seeds, courses);
            if (!p.problem.empty()) {
                std::printf("hole %d: not pinned: %s\n", hole, p.problem.c_str());
                ++failures;
                continue;
            }
            const std::string pinned = withPins(stored.text, p.pins);
            if (pinned == stored.text) {
                std::printf("hole %d: pins unchanged\n", hole);
            } else {
                std::ofstream(path) << pinned;
                std::printf("hole %d: pinned under %zu seed%s\n", hole, p.pins.size(), p.pins.size() == 1 ? "" : "s");
            }
        } catch (const std::exception& e) {
            std::printf("hole %d: the stored solution cannot be read: %s\n", hole, e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    try {
        a = parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_solver: %s\nusage: tovarin_solver --hole N [--write | --pin] | --all [--write | --pin]\n", e.what());
        return 2;
    }
    // The game's console lines ("First Start", ...) would come once per game played: keep them out.
    std::cout.rdbuf(nullptr);

    std::shared_ptr<const CourseLibrary> courses;
    try {
        courses = CourseLibrary::load(a.assets / "courses");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_solver: the course sources cannot be read: %s\n", e.what());
        return 1;
    }
    if (a.all) {
        for (int h = 1; h <= kCourseHoles; ++h)
            if (courses->source("level" + std::to_string(h))) a.holes.push_back(h);
    }
    if (a.pin) return pinStored(a, courses);

    struct Row {
        int hole, T;
        Solution s;
        std::string stored;
    };
    std::vector<Row> rows;
    int failures = 0;
    for (int hole : a.holes) {
        if (!courses->source("level" + std::to_string(hole))) {
            std::printf("hole %d: no course source\n", hole);
            ++failures;
            continue;
        }
        SearchOptions so;
        so.runner.hole = hole;
        so.runner.assetsDir = a.assets;
        so.runner.courses = courses;
        so.workers = a.workers;
        so.beamWidth = a.beam;
        so.refineWidth = a.refine;
        so.maxStrokes = a.maxStrokes;
        so.waits = a.waits;
        if (!a.quiet)
            so.log = [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            };
        std::printf("hole %d (star limit %d)\n", hole, starLimit(hole));
        std::fflush(stdout);
        Row row{hole, starLimit(hole), solve(so), ""};
        const Solution& s = row.s;
        if (!s.found) {
            row.stored = "no solution found";
            ++failures;
        } else if (s.strokes > row.T) {
            row.stored = "not stored: more strokes than the star limit";
            ++failures;
        } else {
            const std::string file = solutionFile(hole, s);
            const Pinned p = pinSolution(a, hole, file, s.seeds, courses);
            if (!p.problem.empty()) {
                row.stored = "not stored: " + p.problem;
                ++failures;
            } else if (a.write) {
                std::filesystem::create_directories(a.out);
                const auto path = a.out / ("level" + std::to_string(hole) + ".txt");
                std::ofstream(path) << withPins(file, p.pins);
                row.stored = "stored in " + path.filename().string();
            } else {
                row.stored = "replays with 3 stars (not written)";
            }
        }
        std::printf("hole %d: %s in %.1f s, %ld games\n", hole,
                    s.found ? (std::to_string(s.strokes) + " strokes").c_str() : "unsolved", s.seconds, s.plays);
        rows.push_back(std::move(row));
    }

    std::printf("\n| hole | T | fewest strokes | forgiveness (least over strokes) | per stroke | search | result |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        std::string per;
        for (double f : r.s.forgiveness.perStroke) per += (per.empty() ? "" : ", ") + std::to_string(static_cast<int>(f * 100 + 0.5)) + " %";
        char fewest[16] = "-", least[16] = "-";
        if (r.s.found) {
            std::snprintf(fewest, sizeof fewest, "%d", r.s.strokes);
            std::snprintf(least, sizeof least, "%.0f %%", 100 * r.s.forgiveness.minimum());
        }
        std::printf("| %d | %d | %s | %s | %s | %.0f s | %s |\n", r.hole, r.T, fewest, least, per.empty() ? "-" : per.c_str(),
                    r.s.seconds, r.stored.c_str());
    }
    return failures == 0 ? 0 : 1;
}
