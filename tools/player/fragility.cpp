/*
 * Rewrites one drag of a stored script and gives the offsets to move it by. A caller takes an
 * offset from fragilityShift and hands it to shiftedScript, which copies the other lines as they
 * are.
 */
#include "tools/player/fragility.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/script.h"
#include "tools/solver/hole_runner.h"

namespace tov::solver {

std::string shiftedScript(const std::string& script, size_t stroke, float dx, float dy) {
    std::istringstream in(script);
    std::string out;
    size_t drags = 0;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        const auto parsed = eng::parseScript(line);
        // The && stops before drags++ on other actions, so only drags are counted: stroke 1 is the
        // second drag line.
        if (!parsed.empty() && parsed[0].action == eng::ScriptAction::Drag && drags++ == stroke) {
            const auto& n = parsed[0].numbers;
            Drag d{n[0], n[1], n[2] + dx, n[3] + dy, static_cast<int>(n[4])};
            line = d.line();
            found = true;
        }
        out += line + "\n";
    }
    if (!found) throw std::out_of_range("the script has no stroke " + std::to_string(stroke + 1));
    // The stored script ends when its own ball has dropped; a moved stroke may drop later.
    out += "wait " + std::to_string(kFragilityTailFrames) + "\n";
    return out;
}

// Direction 2 with 2 units is a quarter turn, about (0, 2).
std::pair<float, float> fragilityShift(int k, float units) {
    const double a = k * 2 * M_PI / kFragilityDirections;
    return {static_cast<float>(units * std::cos(a)), static_cast<float>(units * std::sin(a))};
}

}  // namespace tov::solver
