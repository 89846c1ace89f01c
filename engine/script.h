#pragma once
// Input scripts: one action a line, frames at 60 a second, points in content units, '#' comments.
//   wait N | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 N | tap X Y | key NAME | alert N
//   screenshot NAME | kill | suspend | resume
// Counts (the N of wait, drag and alert) are whole numbers up to kMaxScriptCount.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

enum class ScriptAction { Wait, Down, Move, Up, Drag, Tap, Key, Alert, Screenshot, Kill, Suspend, Resume };

// A million frames is over four and a half hours of play; every count stays exact in a float.
inline constexpr int kMaxScriptCount = 1'000'000;

struct ScriptLine {
    ScriptAction action;
    std::vector<float> numbers;
    std::string word;  // key name or screenshot name
    int lineNumber = 0;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The keys a script can press: back, left, right, up, down, space, enter, p.
bool isScriptKey(const std::string& name);

// Throws ScriptError naming the line of the first unknown action or bad number. loadScript also
// throws when the file cannot be read or is a folder.
std::vector<ScriptLine> parseScript(const std::string& text, const std::string& where = "script");
std::vector<ScriptLine> loadScript(const std::filesystem::path& file);

}  // namespace eng
