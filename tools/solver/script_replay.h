#pragma once
// An input script played by the game's own script reader, in-process and headless, exactly as
// `tovarin --headless --hole N --script FILE --trace T` plays it, and what its trace tells.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "courses/physics_data.h"

namespace tov::solver {

struct TracedRest {
    int frame = 0;
    double x = 0, y = 0;
};

struct ScriptReplay {
    bool ran = false;               // the game started on the play scene and read the script
    std::vector<int> strokeFrames;  // "strokePlayed"
    std::vector<TracedRest> rests;  // "ballAtRest", in order
    bool holeEnded = false;
    int endFrame = 0, strokes = 0, stars = 0;  // from "holeEnded"
};

// Plays `script` on hole `hole` with the game seeded by `seed`; `workDir` holds the documents,
// the script and the trace (emptied first).
ScriptReplay replayScript(const std::filesystem::path& assetsDir, std::shared_ptr<const CourseLibrary> courses, int hole,
                          const std::string& script, std::uint64_t seed, const std::filesystem::path& workDir);

// A folder of this process's own for scratch files, in memory where the machine has it.
std::filesystem::path scratchDir(const std::string& tag);

}  // namespace tov::solver
