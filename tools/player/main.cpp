// tovarin_player: the model player and the fragility of the stored solutions, for a course
// designer to run after every change to a hole.
//
//   tovarin_player --hole N [--hole M ...] | --cup C | --all   [options]
//
// For each hole, each form of the model player (the line player, which knows the stored solution,
// and the way player, which reads the picture) plays many games with a hand that errs by up to 3
// degrees, 10 % of drag length and 3 frames; then the stored solution is replayed with each
// stroke's drag end moved by 1 and 2 units in 8 directions. A row per hole follows in the form of
// the README's cup table.
//
// Options:
//   --games G      games per form per hole (50)
//   --seed S       the first seed of the games' hands and picks (1); the same seed, the same games
//   --workers K    worker processes (3)
//   --form line|way|both (both); --no-fragility
//   --assets DIR   the built assets; --solutions DIR the stored solutions
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "courses/layouts.h"
#include "tools/solver/command_line.h"
#include "tools/player/fragility.h"
#include "tools/player/model_player.h"
#include "tools/solver/script_replay.h"
#include "tools/solver/solution_file.h"
#include "tools/solver/worker_pool.h"

namespace {

using namespace tov;
using namespace tov::solver;

// One past the seven strokes a game may take, so it is also the last index of FormFigures::spread.
constexpr int kNotFinished = 8;  // the score of a game not finished within seven strokes

struct Args {
    std::vector<int> holes;
    int games = 50, workers = 3;
    std::uint64_t seed = 1;
    bool line = true, way = true, fragility = true;
    std::filesystem::path assets = TOVARIN_ASSETS_DIR;
    std::filesystem::path solutions = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses" / "solutions";
};

// Reads the options into Args and throws std::invalid_argument for whatever it cannot accept. Cups
// and --all are only noted in the loop and turned into holes after it, so they come behind the
// holes named by --hole, wherever they stand on the command line. A hole asked for twice stays
// twice in the list; main drops the repeat.
Args parse(int argc, char** argv) {
    Args a;
    bool all = false;
    std::vector<int> cups;
    std::vector<std::string> w(argv + 1, argv + argc);
    for (size_t i = 0; i < w.size(); ++i) {
        // Takes the word after the option and moves i onto it, so that the loop's own ++i then
        // steps to the next option. The check comes first, while w[i] is still the option's name
        // for the message.
        auto value = [&]() -> std::string {
            if (i + 1 >= w.size()) throw std::invalid_argument(w[i] + " needs a value");
            return w[++i];
        };
        if (w[i] == "--hole") a.holes.push_back(wholeNumberOption(value(), "--hole"));
        else if (w[i] == "--cup") cups.push_back(wholeNumberOption(value(), "--cup"));
        else if (w[i] == "--all") all = true;
        else if (w[i] == "--games") a.games = std::max(1, wholeNumberOption(value(), "--games"));
        else if (w[i] == "--seed") a.seed = static_cast<std::uint64_t>(wholeNumberOption(value(), "--seed"));
        else if (w[i] == "--workers") a.workers = std::max(1, wholeNumberOption(value(), "--workers"));
        else if (w[i] == "--form") {
            const std::string f = value();
            if (f != "line" && f != "way" && f != "both") throw std::invalid_argument("--form is line, way or both");
            // Each form is switched off only by the other one's name, so "both" leaves the two on,
            // and a later --form replaces an earlier one.
            a.line = f != "way";
            a.way = f != "line";
        } else if (w[i] == "--no-fragility") a.fragility = false;
        else if (w[i] == "--assets") a.assets = value();
        else if (w[i] == "--solutions") a.solutions = value();
        else throw std::invalid_argument("unknown option " + w[i]);
    }
    // Cup 2 gives the holes (2 - 1) * 18 + 1 = 19 to 2 * 18 = 36.
    for (int c : cups) {
        if (c < 1 || c > kCourseHoles / 18) throw std::invalid_argument("there is no cup " + std::to_string(c));
        for (int h = (c - 1) * 18 + 1; h <= c * 18; ++h) a.holes.push_back(h);
    }
    if (all)
        for (int h = 1; h <= kCourseHoles; ++h) a.holes.push_back(h);
    // The cup and --all loops stay in range by themselves; this check is for the numbers given
    // with --hole.
    for (int h : a.holes)
        if (h < 1 || h > kCourseHoles) throw std::invalid_argument("there is no hole " + std::to_string(h));
    if (a.holes.empty()) throw std::invalid_argument("say which holes: --hole N, --cup C or --all");
    return a;
}

// --- jobs for the workers ---------------------------------------------------------------------

enum class JobKind : std::uint8_t { Game, Replay };

// What is known of a hole before any game. The solution stays empty when its file is missing or
// cannot be read, and a forgiveness of -1 is shown as a dash in the table.
struct HoleData {
    int hole = 0;
    std::optional<StoredSolution> solution;
    int forgiveness = -1;  // the stored header's least forgiveness, in %
};

// The message carries no field names: makeWorker must read the same types in the same order as
// they are put here, so a change on one side needs the same change on the other.
std::string gameJob(int hole, PlayerForm form, std::uint64_t gameSeed, std::uint64_t handSeed) {
    MessageWriter w;
    w.put(JobKind::Game);
    w.put(hole);
    w.put(form);
    w.put(gameSeed);
    w.put(handSeed);
    return w.bytes();
}

// Starts with the kind and the hole like gameJob, because the worker reads those two before it
// knows which sort of job it has.
std::string replayJob(int hole, std::uint64_t seed, const std::string& script) {
    MessageWriter w;
    w.put(JobKind::Replay);
    w.put(hole);
    w.put(seed);
    w.putString(script);
    return w.bytes();
}

// Makes the function that answers one job at a time. It captures its own copies of the arguments
// and the hole data, so it does not depend on the caller's variables staying alive.
JobHandler makeWorker(const Args& a, const std::map<int, HoleData>& holes, std::shared_ptr<const CourseLibrary> courses) {
    struct State {
        std::map<int, std::unique_ptr<ModelPlayer>> players;
        std::filesystem::path scratch = scratchDir("player-replay");
    };
    // Held by a shared pointer so that copies of the handler work on the same players and scratch
    // directory rather than each starting anew.
    auto state = std::make_shared<State>();
    return [state, a, holes, courses](const std::string& job) {
        MessageReader r(job);
        const auto kind = r.get<JobKind>();
        const int hole = r.get<int>();
        MessageWriter out;
        if (kind == JobKind::Game) {
            const auto form = r.get<PlayerForm>();
            const auto gameSeed = r.get<std::uint64_t>();
            const auto handSeed = r.get<std::uint64_t>();
            // A hole's player is built at its first game and kept for the later ones of both
            // forms, so that the course maps and resting points it has worked out are used again.
            auto& player = state->players[hole];
            if (!player) {
                RunnerOptions ro;
                ro.hole = hole;
                ro.assetsDir = a.assets;
                ro.courses = courses;
                player = std::make_unique<ModelPlayer>(ro, holes.at(hole).solution);
            }
            const ModelGame g = player->play(form, gameSeed, handSeed);
            // main reads strokes and then holed from the front of this answer, so a new figure
            // belongs behind them.
            out.put(g.strokes);
            out.put(g.holed);
            out.put(g.lineStrokes);
        } else {
            const auto seed = r.get<std::uint64_t>();
            const std::string script = r.getString();
            const ScriptReplay rep = replayScript(a.assets, courses, hole, script, seed, state->scratch);
            // A hole that did not end counts as no stars, which can never pass for three.
            out.put(rep.holeEnded ? rep.stars : 0);
        }
        return out.bytes();
    };
}

// --- figures ----------------------------------------------------------------------------------

struct FormFigures {
    int games = 0;
    std::vector<int> spread = std::vector<int>(kNotFinished + 1, 0);  // [1..7] strokes, [8] not finished
    // An unfinished game weighs as 8 strokes: two games of 3 and one unfinished give (3 + 3 + 8) /
    // 3 = 4.67. Without games the mean is 0 rather than a division by zero.
    double mean() const {
        double sum = 0;
        for (int s = 1; s <= kNotFinished; ++s) sum += s * spread[static_cast<size_t>(s)];
        return games ? sum / games : 0;
    }
    // Both ends are included and the result is already in percent: 30 of 50 games within the range
    // give 60. share(1, T) is the part earning three stars, share(8, 8) the part not finished.
    double share(int from, int to) const {
        int n = 0;
        for (int s = from; s <= to; ++s) n += spread[static_cast<size_t>(s)];
        return games ? 100.0 * n / games : 0;
    }
};

// A form that was not played has no value here, which the report tells apart from one that played
// and did badly.
struct HoleFigures {
    std::optional<FormFigures> line, way;
    std::vector<std::vector<int>> keeps;  // [stroke][shift]: of 8 directions, how many keep three stars
    bool fragilityMeasured = false;
};

std::string percent(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f %%", v);
    return buf;
}

// Gives for example "1:0 2:12 3:30 4:5 5:1 6:0 7:0 nf:2", where the counts add up to the games
// played.
std::string spreadText(const FormFigures& f) {
    std::string s;
    for (int k = 1; k <= 7; ++k) s += std::to_string(k) + ":" + std::to_string(f.spread[static_cast<size_t>(k)]) + " ";
    return s + "nf:" + std::to_string(f.spread[kNotFinished]);
}

}  // namespace

// Loads the holes, lists every job, lets the pool run them, then gathers the answers per hole and
// prints them. jobs, refs and answers are parallel lists: refs[j] says what jobs[j] was for and
// answers[j] is its reply, so a job and its ref must be added together. The report uses printf
// because std::cout is silenced below.
int main(int argc, char** argv) {
    Args a;
    try {
        a = parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_player: %s\nusage: tovarin_player --hole N | --cup C | --all [--games G] [--seed S] [--workers K]\n",
                     e.what());
        // 2 means a wrong command line; failures later on return 1.
        return 2;
    }
    // The game's console lines ("First Start", ...) would come once per game played: keep them out.
    std::cout.rdbuf(nullptr);
    const auto t0 = std::chrono::steady_clock::now();

    std::shared_ptr<const CourseLibrary> courses;
    try {
        courses = CourseLibrary::load(a.assets / "courses");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_player: the course sources cannot be read: %s\n", e.what());
        return 1;
    }

    std::map<int, HoleData> holes;
    // The holes in the order asked for, without repeats, since the map sorts them by number.
    std::vector<int> order;
    int problems = 0;
    for (int h : a.holes) {
        // With "--hole 20 --cup 2" hole 20 is listed twice; it keeps its first place and is played
        // once.
        if (holes.count(h)) continue;
        if (!courses->source("level" + std::to_string(h))) continue;  // not built yet
        HoleData d;
        d.hole = h;
        const auto file = a.solutions / ("level" + std::to_string(h) + ".txt");
        std::ifstream in(file);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            try {
                d.solution = readSolution(text.str());
                static const std::regex least(R"(least ([0-9]+) %)");
                std::smatch m;
                // A text with "least 85 %" gives 85; without a match the forgiveness stays -1.
                if (std::regex_search(d.solution->text, m, least)) d.forgiveness = std::stoi(m[1]);
            } catch (const std::exception& e) {
                std::printf("hole %d: the stored solution cannot be read: %s\n", h, e.what());
                ++problems;
            }
        } else {
            std::printf("hole %d: no stored solution (the line player and the fragility need one)\n", h);
            // The hole is still kept, since the way player needs no solution, but the program will
            // end with status 1.
            ++problems;
        }
        holes[h] = std::move(d);
        order.push_back(h);
    }
    if (order.empty()) {
        std::printf("none of those holes has a course source yet\n");
        return 1;
    }

    // Every game and every replay of every hole, in one go.
    std::vector<std::string> jobs;
    // Kinds 0 and 1 equal the form index of the loop below, and the gathering treats everything
    // under 2 as a game. Stroke, shift and direction are filled in for replays only.
    struct JobRef {
        int hole;
        int kind;  // 0 line game, 1 way game, 2 fragility replay
        size_t stroke = 0, shift = 0;
        int direction = 0;
    };
    std::vector<JobRef> refs;
    for (int h : order) {
        const HoleData& d = holes[h];
        for (int form = 0; form < 2; ++form) {
            if ((form == 0 && (!a.line || !d.solution)) || (form == 1 && !a.way)) continue;
            for (int g = 0; g < a.games; ++g) {
                // Seeds that depend on the hole, the form and the game only: the same games whatever
                // the workers or the other holes asked for.
                std::seed_seq seq{static_cast<std::uint32_t>(a.seed), static_cast<std::uint32_t>(h),
                                  static_cast<std::uint32_t>(form), static_cast<std::uint32_t>(g)};
                // Two 64-bit words are joined from four 32-bit ones: the first picks the seed of
                // the game, the second seeds the hand's errors. With three proven seeds a first
                // word of 10 picks index 10 % 3 = 1; for the way player it would give seed 11.
                std::uint64_t words[2];
                std::uint32_t raw[4];
                seq.generate(raw, raw + 4);
                words[0] = (static_cast<std::uint64_t>(raw[0]) << 32) | raw[1];
                words[1] = (static_cast<std::uint64_t>(raw[2]) << 32) | raw[3];
                // The line player plays under the seeds its solution was proven with.
                const std::uint64_t gameSeed =
                    form == 0 ? d.solution->seeds[words[0] % d.solution->seeds.size()] : 1 + words[0] % 1000000;
                jobs.push_back(gameJob(h, form == 0 ? PlayerForm::Line : PlayerForm::Way, gameSeed, words[1]));
                refs.push_back({h, form});
            }
        }
        if (a.fragility && d.solution) {
            // The number of replays is strokes times shifts times directions times seeds: 3
            // strokes and 2 seeds make 3 * 2 * 8 * 2 = 96.
            for (size_t st = 0; st < d.solution->strokes.size(); ++st)
                for (size_t sh = 0; sh < kFragilityShifts.size(); ++sh)
                    for (int k = 0; k < kFragilityDirections; ++k) {
                        const auto [dx, dy] = fragilityShift(k, kFragilityShifts[sh]);
                        const std::string script = shiftedScript(d.solution->text, st, dx, dy);
                        for (std::uint64_t seed : d.solution->seeds) {
                            jobs.push_back(replayJob(h, seed, script));
                            refs.push_back({h, 2, st, sh, k});
                        }
                    }
        }
    }

    // An empty entry means that the job brought no answer.
    std::vector<std::optional<std::string>> answers;
    {
        // The factory refers to main's variables, which outlive the pool; the block ends the pool
        // before the figures are gathered.
        WorkerPool pool(a.workers, [&] { return makeWorker(a, holes, courses); });
        answers = pool.runAll(jobs);
    }

    std::map<int, HoleFigures> figures;
    // keeps per (hole, stroke, shift, direction): every seed must keep three stars
    std::map<std::tuple<int, size_t, size_t, int>, bool> kept;
    int lost = 0;
    for (size_t j = 0; j < jobs.size(); ++j) {
        const JobRef& ref = refs[j];
        HoleFigures& f = figures[ref.hole];
        if (!answers[j]) ++lost;
        if (ref.kind < 2) {
            auto& form = ref.kind == 0 ? f.line : f.way;
            if (!form) form.emplace();
            // Stays at 8 unless the answer shows a ball holed in 1 to 7 strokes, so a lost game is
            // counted as not finished.
            int score = kNotFinished;
            if (answers[j]) {
                MessageReader r(*answers[j]);
                const int strokes = r.get<int>();
                const bool holed = r.get<bool>();
                if (holed && strokes >= 1 && strokes <= 7) score = strokes;
            }
            ++form->games;
            ++form->spread[static_cast<size_t>(score)];
        } else {
            // A lost replay has no stars either, so its direction counts as not kept.
            int stars = 0;
            if (answers[j]) stars = MessageReader(*answers[j]).get<int>();
            auto key = std::make_tuple(ref.hole, ref.stroke, ref.shift, ref.direction);
            auto it = kept.find(key);
            // The first seed sets the entry and each further one can only lower it: stars of 3, 2
            // and 3 give true, false, false.
            kept[key] = (it == kept.end() || it->second) && stars == 3;
            f.fragilityMeasured = true;
        }
    }
    // Turns the yes or no of each direction into a count per stroke and shift: ok adds 1 or 0, so
    // six directions kept out of eight give 6.
    for (const auto& [key, ok] : kept) {
        auto [h, st, sh, k] = key;
        auto& keeps = figures[h].keeps;
        // The rows grow as strokes turn up, each new one starting with a zero for every shift.
        if (keeps.size() <= st) keeps.resize(st + 1, std::vector<int>(kFragilityShifts.size(), 0));
        keeps[st][sh] += ok;
    }

    for (int h : order) {
        const HoleData& d = holes[h];
        const HoleFigures& f = figures[h];
        // The most strokes that still count as three stars in the shares below.
        const int T = starLimit(h);
        std::printf("hole %d (star limit %d)%s\n", h, T,
                    d.solution ? (": solution of " + std::to_string(d.solution->strokes.size()) + " strokes").c_str() : "");
        // Pointers to the members themselves, not copies, because the comparison with &f.line
        // chooses the name to print.
        for (const auto* form : {&f.line, &f.way}) {
            if (!*form) continue;
            const FormFigures& ff = **form;
            std::printf("  %s player: mean %.2f strokes, three stars %s, not finished %s; spread %s\n",
                        form == &f.line ? "line" : "way ", ff.mean(), percent(ff.share(1, T)).c_str(),
                        percent(ff.share(kNotFinished, kNotFinished)).c_str(), spreadText(ff).c_str());
        }
        if (f.fragilityMeasured) {
            std::string per;
            bool rule = true;
            for (size_t st = 0; st < f.keeps.size(); ++st) {
                per += (st ? "; " : "") + std::string("stroke ") + std::to_string(st + 1) + ":";
                for (size_t sh = 0; sh < kFragilityShifts.size(); ++sh)
                    per += " " + std::to_string(f.keeps[st][sh]) + "/8 at " + std::to_string(static_cast<int>(kFragilityShifts[sh]));
                // back() is the last of kFragilityShifts, now 2 units, which the printed verdict
                // names in words; another last shift needs other wording. A stroke with 8/8 at 1
                // unit but 3/8 at 2 fails the hole.
                rule = rule && f.keeps[st].back() >= 4;
            }
            std::printf("  fragility (drag ends moved, of 8 directions keeping three stars): %s; %s\n", per.c_str(),
                        rule ? "every stroke keeps at least 4 of 8 at 2 units" : "BELOW the standard: a stroke keeps fewer than 4 of 8 at 2 units");
        }
    }

    std::printf("\n| hole | T | fewest | forgiveness | line 3-star | line not finished | way 3-star | fragility |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int h : order) {
        const HoleData& d = holes[h];
        const HoleFigures& f = figures[h];
        const int T = starLimit(h);
        std::string fragile = "-";
        if (f.fragilityMeasured && !f.keeps.empty()) {
            // The weakest stroke at the largest shift stands for the hole: strokes keeping 7, 5
            // and 8 directions show as 5/8.
            int least = kFragilityDirections;
            for (const auto& k : f.keeps) least = std::min(least, k.back());
            fragile = std::to_string(least) + "/8";
        }
        // The c_str() pointers belong to temporary strings that live until this printf call is
        // over, so they must not be stored beforehand.
        std::printf("| %d | %d | %s | %s | %s | %s | %s | %s |\n", h, T,
                    d.solution ? std::to_string(d.solution->strokes.size()).c_str() : "-",
                    d.forgiveness >= 0 ? percent(d.forgiveness).c_str() : "-",
                    f.line ? percent(f.line->share(1, T)).c_str() : "-",
                    f.line ? percent(f.line->share(kNotFinished, kNotFinished)).c_str() : "-",
                    f.way ? percent(f.way->share(1, T)).c_str() : "-", fragile.c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("\n%zu games and replays in %.1f s with %d workers%s\n", jobs.size(), seconds, a.workers,
                lost ? (", " + std::to_string(lost) + " of them lost with a worker").c_str() : "");
    // Unreadable or missing solutions and lost jobs give status 1; a fragility below the standard
    // is only printed and leaves the status alone.
    return problems == 0 && lost == 0 ? 0 : 1;
}
