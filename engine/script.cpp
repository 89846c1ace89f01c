/*
 * Turns script text into a list of checked actions. parseScript() goes line by line, looks the
 * first word up in the syntax() table and checks the rest against that entry. The first mistake
 * throws, so a caller never gets half a script. loadScript() reads a whole file and hands its text
 * over, with the file's path as the name used in messages. Lines that pass hold exactly as many
 * numbers as their action takes, so a reader can index them without counting again.
 */
#include "engine/script.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace eng {

namespace {

struct Syntax {
    ScriptAction action;
    int numbers;  // how many numbers follow, or -1 for one word
};

const std::map<std::string, Syntax>& syntax() {
    static const std::map<std::string, Syntax> s = {
        {"wait", {ScriptAction::Wait, 1}},   {"down", {ScriptAction::Down, 2}},
        {"move", {ScriptAction::Move, 2}},   {"up", {ScriptAction::Up, 2}},
        {"drag", {ScriptAction::Drag, 5}},   {"tap", {ScriptAction::Tap, 2}},
        {"key", {ScriptAction::Key, -1}},    {"alert", {ScriptAction::Alert, 1}},
        {"screenshot", {ScriptAction::Screenshot, -1}}, {"kill", {ScriptAction::Kill, 0}},
        {"suspend", {ScriptAction::Suspend, 0}},        {"resume", {ScriptAction::Resume, 0}},
    };
    return s;
}

bool wholeNonNegative(float v) { return v >= 0 && std::floor(v) == v; }

}  // namespace

bool isScriptKey(const std::string& name) {
    for (const char* k : {"back", "left", "right", "up", "down", "space", "enter", "p"})
        if (name == k) return true;
    return false;
}

std::vector<ScriptLine> parseScript(const std::string& text, const std::string& where) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    auto fail = [&](const std::string& what) {
        throw ScriptError(where + ": line " + std::to_string(n) + ": " + what);
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++n;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        // Splitting on white space also drops the carriage return of a Windows line ending, which
        // the binary read in loadScript() leaves in.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto it = syntax().find(w[0]);
        if (it == syntax().end()) fail("unknown action '" + w[0] + "'");
        ScriptLine line{it->second.action, {}, {}, n};
        const int want = it->second.numbers;
        if (want < 0) {
            if (w.size() != 2) fail(w[0] + " takes one word");
            line.word = w[1];
            if (line.action == ScriptAction::Key && !isScriptKey(line.word))
                fail("a key is one of back, left, right, up, down, space, enter, p");
            if (line.action == ScriptAction::Screenshot &&
                (line.word.find('/') != std::string::npos || line.word.find('\\') != std::string::npos ||
                 line.word == "." || line.word == ".."))
                fail("a screenshot name is a plain file name");
        } else {
            if (static_cast<int>(w.size()) != want + 1)
                fail(w[0] + " takes " + std::to_string(want) + (want == 1 ? " number" : " numbers"));
            for (size_t i = 1; i < w.size(); ++i) {
                size_t used = 0;
                float v = 0;
                try {
                    v = std::stof(w[i], &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // stof stops at the first character it cannot use: "12abc" gives 12 with used = 2,
                // not 5. It also accepts "inf" and "nan", which the finite check turns away.
                if (used != w[i].size() || !std::isfinite(v)) fail("'" + w[i] + "' is not a number");
                line.numbers.push_back(v);
            }
            // The frame count is the last number of both actions, for a drag the fifth. An action
            // without numbers, such as kill, must not reach back(), which needs a non-empty list;
            // the tests below look at the action first.
            const bool countsFrames = line.action == ScriptAction::Wait || line.action == ScriptAction::Drag;
            if (countsFrames && !wholeNonNegative(line.numbers.back())) fail("a frame count is a whole number");
            if (line.action == ScriptAction::Drag && line.numbers.back() < 1) fail("a drag takes at least one frame");
            if (line.action == ScriptAction::Alert && (!wholeNonNegative(line.numbers[0]) || line.numbers[0] < 1))
                fail("alert buttons count from 1");
            // The limit also keeps the count in range when the player casts it to int.
            if ((countsFrames || line.action == ScriptAction::Alert) && line.numbers.back() > kMaxScriptCount)
                fail("'" + w.back() + "' is more than " + std::to_string(kMaxScriptCount));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ScriptLine> loadScript(const std::filesystem::path& file) {
    // A folder opens like a file here but reads as nothing: it would pass for an empty script.
    std::error_code ec;
    // With an error_code this does not throw; a missing file gives false here and is reported by
    // the open below.
    if (std::filesystem::is_directory(file, ec)) throw ScriptError(file.string() + ": cannot be read: a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ScriptError(file.string() + ": cannot be read");
    return parseScript(ss.str(), file.string());
}

}  // namespace eng
