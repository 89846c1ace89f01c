// tovarin_solver: finds a way to hole each course within its star limit, with the game's own rules
// and physics (the real play scene, headless, in-process in worker processes of its own), and
// stores it as an input script under courses/solutions.
//
//   tovarin_solver --hole N [--write]     solve one hole (--hole may be given several times)
//   tovarin_solver --all [--write]        every hole that has a course source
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
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tovarin.h"
#include "courses/layouts.h"
#include "tools/solver/search.h"

namespace {

using namespace tov;
using namespace tov::solver;

struct Args {
    std::vector<int> holes;
    bool all = false, write = false, quiet = false;
    int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int beam = 8, refine = 12, maxStrokes = 0;
    std::vector<int> waits;
    std::filesystem::path assets = TOVARIN_ASSETS_DIR;
    std::filesystem::path out = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "solutions";
};

int toInt(const std::string& s, const std::string& what) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) throw std::invalid_argument(what + " takes a whole number, not '" + s + "'");
    return v;
}

Args parse(int argc, char** argv) {
    Args a;
    std::vector<std::string> w(argv + 1, argv + argc);
    for (size_t i = 0; i < w.size(); ++i) {
        auto value = [&]() -> std::string {
            if (i + 1 >= w.size()) throw std::invalid_argument(w[i] + " needs a value");
            return w[++i];
        };
        if (w[i] == "--hole") a.holes.push_back(toInt(value(), "--hole"));
        else if (w[i] == "--all") a.all = true;
        else if (w[i] == "--write") a.write = true;
        else if (w[i] == "--quiet") a.quiet = true;
        else if (w[i] == "--workers" || w[i] == "--threads") a.workers = std::max(1, toInt(value(), w[i]));
        else if (w[i] == "--beam") a.beam = std::max(1, toInt(value(), "--beam"));
        else if (w[i] == "--refine") a.refine = std::max(1, toInt(value(), "--refine"));
        else if (w[i] == "--max-strokes") a.maxStrokes = toInt(value(), "--max-strokes");
        else if (w[i] == "--waits") {
            std::stringstream ss(value());
            for (std::string part; std::getline(ss, part, ',');) a.waits.push_back(toInt(part, "--waits"));
        } else if (w[i] == "--assets") a.assets = value();
        else if (w[i] == "--out") a.out = value();
        else throw std::invalid_argument("unknown option " + w[i]);
    }
    for (int h : a.holes)
        if (h < 1 || h > kCourseHoles) throw std::invalid_argument("there is no hole " + std::to_string(h));
    if (a.holes.empty() && !a.all) throw std::invalid_argument("say which hole: --hole N, or --all");
    return a;
}

// Plays the stored file the way the game binary does, through its script reader, and reads the
// stars of the end of the hole from the trace; the worst over the file's seeds.
int replayStars(const Args& a, int hole, const std::string& file, const Solution& s,
                std::shared_ptr<const CourseLibrary> courses) {
    const auto dir = std::filesystem::temp_directory_path() / ("tovarin-solver-check-" + std::to_string(::getpid()));
    int worst = 3;
    for (std::uint64_t seed : s.seeds) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        { std::ofstream(dir / "script.txt") << file; }
        Options o;
        o.headless = true;
        o.dataDir = dir / "data";
        o.seed = seed;
        o.script = dir / "script.txt";
        o.trace = dir / "trace.jsonl";
        int stars = 0;
        {
            Tovarin game(engineOptions(o, a.assets), hole, courses);
            game.run();
        }
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j["event"] == "holeEnded") stars = j["stars"].get<int>();
        }
        worst = std::min(worst, stars);
    }
    std::filesystem::remove_all(dir);
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    try {
        a = parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_solver: %s\nusage: tovarin_solver --hole N [--write] | --all [--write]\n", e.what());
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
            const int stars = replayStars(a, hole, file, s, courses);
            if (stars != 3) {
                row.stored = "not stored: the script replay gave " + std::to_string(stars) + " stars";
                ++failures;
            } else if (a.write) {
                std::filesystem::create_directories(a.out);
                const auto path = a.out / ("level" + std::to_string(hole) + ".txt");
                std::ofstream(path) << file;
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
