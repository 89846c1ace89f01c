/*
 * Plays an input script in a real headless game inside this process and reads the result back from
 * the trace the game writes. The replay empties a work folder, puts the script there, runs the
 * game to its end, then folds the trace line by line into one result. The folder is removed again
 * at the end, so the returned struct is what remains of a run.
 */
#include "tools/solver/script_replay.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/tovarin.h"

namespace tov::solver {

std::filesystem::path scratchDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The record is saved (and synced) at every start and every end of a hole: in memory that costs
    // nothing, on a disk it costs more than the play.
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    // The process id keeps two processes apart and the counter two calls within one. Only the path
    // is made here, not the folder.
    return base / ("tovarin-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

ScriptReplay replayScript(const std::filesystem::path& assetsDir, std::shared_ptr<const CourseLibrary> courses, int hole,
                          const std::string& script, std::uint64_t seed, const std::filesystem::path& workDir) {
    std::error_code ec;
    std::filesystem::remove_all(workDir, ec);
    std::filesystem::create_directories(workDir);
    { std::ofstream(workDir / "script.txt") << script; }
    Options o;
    o.headless = true;
    o.dataDir = workDir / "data";
    o.seed = seed;
    o.script = workDir / "script.txt";
    o.trace = workDir / "trace.jsonl";
    {
        // The inner scope destroys the game before its trace is opened for reading below.
        Tovarin game(engineOptions(o, assetsDir), hole, std::move(courses));
        game.run();
    }
    ScriptReplay r;
    std::ifstream in(workDir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not valid JSON gives a discarded value, which is no
        // object and is skipped.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        const std::string event = j.value("event", "");
        const int frame = j.value("frame", 0);
        if (event == "sceneShown" && j.value("scene", "") == "game") r.ran = true;
        else if (event == "strokePlayed") r.strokeFrames.push_back(frame);
        else if (event == "ballAtRest") r.rests.push_back({frame, j.value("x", 0.0), j.value("y", 0.0)});
        else if (event == "holeEnded") {
            r.holeEnded = true;
            r.endFrame = frame;
            r.strokes = j.value("strokes", 0);
            r.stars = j.value("stars", 0);
        }
    }
    std::filesystem::remove_all(workDir, ec);
    return r;
}

}  // namespace tov::solver
