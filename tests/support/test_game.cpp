/*
 * Runs the real game without a window for tests, which advance it by stepping the engine by hand.
 * TestGame and MenuRun each own a temporary folder that holds the game's data and event trace, and
 * both fix the random seed so that runs repeat. Input helpers inject a touch and then step one
 * frame, so the number of calls decides how much game time passes. Trace queries read the file
 * again on each call. The free functions find buttons, assemble course libraries, run built
 * programs and read or write files.
 */
#include "tests/support/test_game.h"

#include <gtest/gtest.h>

#include "menus/main_menu.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <sys/wait.h>

namespace tov::test {

namespace {

// The events of a trace file, only the named ones when one is given.
std::vector<nlohmann::json> traceIn(const std::filesystem::path& file, const std::string& event) {
    // A file that cannot be opened reads as empty text and gives an empty list. A line that is not
    // valid JSON, even a blank one, makes the parser throw.
    std::vector<nlohmann::json> out;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // An object without an "event" key yields null here, which matches no name, so it is left
        // out when filtering.
        if (event.empty() || j["event"] == event) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace

TempDir::TempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, and the counter separates
    // folders within one program, even with the same tag: "tovarin-game-4242-0", then
    // "tovarin-game-4242-1".
    path_ = std::filesystem::temp_directory_path() /
            ("tovarin-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run could have this name; clearing it
    // keeps the promise of an empty start.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload taking an error code does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// dir_ is declared before game_, so the folder exists before the game starts and outlives it on
// destruction. The trace file name must match the one trace() reads.
TestGame::TestGame(int hole, int width, int height, std::optional<std::filesystem::path> script) : dir_("game") {
    Options o;
    o.headless = true;
    o.dataDir = dir_.path();
    o.seed = 7;
    o.trace = dir_.path() / "trace.jsonl";
    o.width = width;
    o.height = height;
    o.script = std::move(script);
    game_ = std::make_unique<Tovarin>(engineOptions(o, std::filesystem::path(TOVARIN_ASSETS_DIR)), hole);
    engine().step();  // the scene's show arrives
}

// Leaves the screen size and script at the defaults in Options.
TestGame::TestGame(int hole, std::shared_ptr<const CourseLibrary> courses) : dir_("course") {
    Options o;
    o.headless = true;
    o.dataDir = dir_.path();
    o.seed = 7;
    o.trace = dir_.path() / "trace.jsonl";
    game_ = std::make_unique<Tovarin>(engineOptions(o, std::filesystem::path(TOVARIN_ASSETS_DIR)), hole,
                                      std::move(courses));
    engine().step();
}

// The hole's own source is taken out first, so the library does not get two courses named "level"
// plus the same number.
std::unique_ptr<TestGame> TestGame::onCourse(int hole, const std::string& courseSource) {
    auto sources = gameSourcesWithout(hole);
    sources.push_back(parseCourseSource(courseSource, "level" + std::to_string(hole)));
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<TestGame>(new TestGame(hole, libraryWith(std::move(sources))));
}

std::unique_ptr<TestGame> TestGame::withoutCourse(int hole) {
    return std::unique_ptr<TestGame>(new TestGame(hole, libraryWith(gameSourcesWithout(hole))));
}

GameScene& TestGame::scene() {
    // The cast gives null both for another kind of scene and for no scene, so hole() throws too
    // when play is not showing.
    auto* s = dynamic_cast<GameScene*>(engine().scenes().current());
    if (!s) throw std::runtime_error("the play scene is not showing");
    return *s;
}

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) engine().step();
}

void TestGame::down(float x, float y) {
    engine().injectTouch(eng::TouchPhase::Began, x, y);
    engine().step();
}
void TestGame::move(float x, float y) {
    engine().injectTouch(eng::TouchPhase::Moved, x, y);
    engine().step();
}
void TestGame::up(float x, float y) {
    engine().injectTouch(eng::TouchPhase::Ended, x, y);
    engine().step();
}

// Takes n + 2 frames. From x 240 to 170 with n = 4 the moves land on 222.5, 205, 187.5 and 170, so
// the release happens where the last move ended. With n = 0 there are no moves and no division.
void TestGame::drag(float x1, float y1, float x2, float y2, int n) {
    down(x1, y1);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    up(x2, y2);
}

void TestGame::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

std::vector<nlohmann::json> TestGame::trace(const std::string& event) { return traceIn(dir_.path() / "trace.jsonl", event); }

// Checks before stepping, so a ball already at rest returns true without using a frame; call it
// after the stroke has begun. The check after the loop counts the last step.
bool TestGame::untilRest(int limit) {
    for (int i = 0; i < limit; ++i) {
        if (!hole().shotInProgress) return true;
        engine().step();
    }
    return !hole().shotInProgress;
}

std::shared_ptr<eng::Button> findButton(const eng::Group& g, const std::string& id) {
    std::shared_ptr<eng::Button> found;
    for (const auto& child : g.children()) {
        if (!child->isVisible) continue;
        // The search goes on after a match so that later children win, including those in nested
        // groups. A hidden group was skipped above with everything in it.
        if (auto b = std::dynamic_pointer_cast<eng::Button>(child); b && b->id == id) found = b;
        else if (auto sub = std::dynamic_pointer_cast<eng::Group>(child))
            if (auto inner = findButton(*sub, id)) found = inner;
    }
    return found;
}

std::shared_ptr<const CourseLibrary> libraryWith(std::vector<CourseSource> sources) {
    const auto dir = std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses";
    return CourseLibrary::fromSources(std::move(sources), HoleRules::load(dir), ElementTables::load(dir / "elements"));
}

std::vector<CourseSource> gameSourcesWithout(int hole) {
    const std::string name = "level" + std::to_string(hole);
    auto sources = loadCourseSources(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses");
    // The whole name is compared, so leaving out hole 1 keeps "level10".
    std::erase_if(sources, [&](const CourseSource& c) { return c.name == name; });
    return sources;
}

MenuRun::MenuRun(int width, int height, std::optional<std::string> platform) {
    Options o;
    o.headless = true;
    o.dataDir = dir_.path();
    o.seed = 7;
    o.width = width;
    o.height = height;
    o.trace = dir_.path() / "trace.jsonl";
    auto e = engineOptions(o, std::filesystem::path(TOVARIN_ASSETS_DIR));
    e.platform = std::move(platform);
    // No hole is given and no frame is stepped here; settle() does the stepping.
    game_ = std::make_unique<Tovarin>(std::move(e));
}

std::vector<nlohmann::json> MenuRun::trace(const std::string& event) { return traceIn(dir_.path() / "trace.jsonl", event); }

bool MenuRun::settle() {
    for (int i = 0; i < 400; ++i) {
        // Looked up afresh each frame, since a step may replace the scene. An empty button list
        // counts as not ready, otherwise the check below would pass with nothing to press.
        auto* m = dynamic_cast<MainMenu*>(engine().scenes().current());
        if (m && !engine().scenes().inTransition() && !m->menu().menuButtons.empty()) {
            bool ready = true;
            for (auto& b : m->menu().menuButtons) ready = ready && b->enabled();
            if (ready) return true;
        }
        engine().step();
    }
    return false;
}

void MenuRun::press(const std::string& id) {
    auto* current = engine().scenes().current();
    auto b = current ? findButton(*current->view(), id) : nullptr;
    if (!b) {
        // Records a failure without stopping the calling test, which carries on with no touch
        // sent.
        ADD_FAILURE() << "no button " << id;
        return;
    }
    // The button's local origin, carried through its parents' transforms, is the point to touch.
    const eng::Vec2 p = b->worldTransform().apply({0, 0});
    engine().injectTouch(eng::TouchPhase::Began, p.x, p.y);
    engine().step();
    engine().injectTouch(eng::TouchPhase::Ended, p.x, p.y);
    engine().step();
}

int runGame(const std::string& arguments, std::string* output) { return runProgram(TOVARIN_BINARY, arguments, output); }

int runProgram(const std::string& binary, const std::string& arguments, std::string* output) {
    // The shell splits this line, so arguments containing spaces need their own quotes. Error
    // output is merged into the captured text.
    const std::string cmd = binary + " " + arguments + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // Closing waits for the program to end, so the pipe is read to its end first; a program with
    // much to print could not finish otherwise.
    const int status = ::pclose(p);
    if (output) *output = out;
    // A process ended by a signal has no exit code and gives -1, the same as a pipe that could not
    // be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace tov::test
