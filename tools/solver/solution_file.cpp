/*
 * Turns a stored script into strokes with their frames, and writes and reads the pin lines that
 * sit among its comments. readSolution goes over the text twice: once for seed and pin lines, once
 * through the script parser to count frames. In the other direction pinOf takes a replay's result,
 * pinLine formats it and withPins puts it into the text.
 */
#include "tools/solver/solution_file.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/script.h"

namespace tov::solver {

namespace {

// The pattern in parsePin spells this prefix out again, so the two must change together.
const std::string kPinPrefix = "# pinned seed ";

// Rounds as the two printed decimals do, so a pin from a replay can equal, under Pin's exact ==,
// one read back from text.
double hundredths(double v) {
    const double r = std::round(v * 100) / 100;
    return r == 0 ? 0 : r;  // no "-0.00"
}

// The whole line must match, though an empty list of rests is accepted; the trailing \s* lets a
// carriage return through.
Pin parsePin(const std::string& line) {
    static const std::regex head(R"(# pinned seed ([0-9]+):(.*); end frame ([0-9]+)\s*)");
    static const std::regex rest(R"(rest (-?[0-9]+\.[0-9]+) (-?[0-9]+\.[0-9]+))");
    std::smatch m;
    if (!std::regex_match(line, m, head)) throw std::runtime_error("a pin line that cannot be read: " + line);
    Pin p;
    p.seed = std::stoull(m[1]);
    p.endFrame = std::stoi(m[3]);
    const std::string rests = m[2];
    for (std::sregex_iterator it(rests.begin(), rests.end(), rest), end; it != end; ++it)
        p.rests.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return p;
}

}  // namespace

// The pointer leads into `pins` and goes stale when that vector changes; null means no pin for the
// seed.
const Pin* StoredSolution::pinFor(std::uint64_t seed) const {
    for (const Pin& p : pins)
        if (p.seed == seed) return &p;
    return nullptr;
}

StoredSolution readSolution(const std::string& text) {
    StoredSolution s;
    s.text = text;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# seeds:", 0) == 0) {
            std::istringstream words(line.substr(8));
            for (std::string w; words >> w;) s.seeds.push_back(std::stoull(w));
        } else if (line.rfind(kPinPrefix, 0) == 0) {
            s.pins.push_back(parsePin(line));
        }
    }
    if (s.seeds.empty()) s.seeds.push_back(1);  // the game's seed when none is given

    int frame = 1;  // a script's first line acts in the first frame after the game starts
    for (const eng::ScriptLine& l : eng::parseScript(text, "solution")) {
        const auto& n = l.numbers;
        switch (l.action) {
            case eng::ScriptAction::Wait: frame += static_cast<int>(n[0]); break;
            case eng::ScriptAction::Drag: {
                StoredStroke st;
                st.downFrame = frame;
                st.drag = {n[0], n[1], n[2], n[3], static_cast<int>(n[4])};
                st.length = std::hypot(n[2] - n[0], n[3] - n[1]);
                // The angle runs from the drag's end back to its start: a drag from (100, 100) to
                // (100, 150) gives -90, stored as 270, with length 50.
                st.degrees = std::atan2(n[1] - n[3], n[0] - n[2]) * 180 / M_PI;
                if (st.degrees < 0) st.degrees += 360;
                s.strokes.push_back(st);
                // After a wait of 30, a 10-frame drag starts at frame 31 and the next line acts at
                // 43.
                frame += static_cast<int>(n[4]) + 2;
                break;
            }
            case eng::ScriptAction::Tap: frame += 2; break;
            case eng::ScriptAction::Screenshot: break;
            default: frame += 1; break;
        }
    }
    if (s.strokes.empty()) throw std::runtime_error("a solution without a stroke");
    return s;
}

Pin pinOf(std::uint64_t seed, const ScriptReplay& replay) {
    Pin p;
    p.seed = seed;
    for (const TracedRest& r : replay.rests) p.rests.push_back({hundredths(r.x), hundredths(r.y)});
    p.endFrame = replay.endFrame;
    return p;
}

std::string pinLine(const Pin& pin) {
    std::string out = kPinPrefix + std::to_string(pin.seed) + ":";
    char buf[64];
    for (size_t i = 0; i < pin.rests.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%s rest %.2f %.2f", i ? "," : "", pin.rests[i].first, pin.rests[i].second);
        out += buf;
    }
    out += "; end frame " + std::to_string(pin.endFrame);
    return out;
}

// Old pin lines are dropped wherever they stand, so pinning again doesn't pile them up.
std::string withPins(const std::string& text, const std::vector<Pin>& pins) {
    std::string header, body;
    bool inHeader = true;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kPinPrefix, 0) == 0) continue;
        // Blank lines don't end the header; the first script line does, and later comments stay in
        // the body.
        if (inHeader && !line.empty() && line[0] != '#') inHeader = false;
        (inHeader ? header : body) += line + "\n";
    }
    for (const Pin& p : pins) header += pinLine(p) + "\n";
    return header + body;
}

}  // namespace tov::solver
