#pragma once
// A headless game in a fresh documents folder, for tests that drive the real scenes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/tovarin.h"
#include "engine/button.h"
#include "play/game_scene.h"

namespace tov::test {

// Hole 1's four walls as course source text: a closed box for courses of a test's own.
inline const std::string kHoleOneWalls =
    "wall -160 -52.5  -160 53.5  -167 53.5  -167 -52.5\n"
    "wall 168 46.5  168 53.5  -167 53.5  -167 46.5\n"
    "wall 168 -52.5  168 -45.5  -167 -45.5  -167 -52.5\n"
    "wall 168 -52.5  168 53.5  161 53.5  161 -52.5\n";

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestGame {
public:
    // Starts on the play scene of `hole`, with the given headless screen size in pixels.
    explicit TestGame(int hole, int width = 960, int height = 640, std::optional<std::filesystem::path> script = {});
    // Plays `hole` on a course of the test's own, given as course source text.
    static std::unique_ptr<TestGame> onCourse(int hole, const std::string& courseSource);
    // Starts `hole` with the game's courses but that hole's own left out.
    static std::unique_ptr<TestGame> withoutCourse(int hole);

    eng::Engine& engine() { return game_->engine(); }
    Record& state() { return game_->state(); }
    GameScene& scene();
    HoleState& hole() { return scene().play().s; }
    const std::filesystem::path& dataDir() const { return dir_.path(); }
    // The game's event trace so far, one object a line; only the named events when one is given.
    std::vector<nlohmann::json> trace(const std::string& event = "");

    void frames(int n);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // Down, n moves in straight steps, up at the end point: one frame each, like a script's drag.
    void drag(float x1, float y1, float x2, float y2, int n = 10);
    void tap(float x, float y);
    // The scene showing now, by name.
    std::string sceneName() { return engine().scenes().currentName(); }
    // Frames until the ball rests after a stroke (at most `limit`); false if it never did.
    bool untilRest(int limit = 1200);

private:
    TestGame(int hole, std::shared_ptr<const CourseLibrary> courses);
    TempDir dir_;
    std::unique_ptr<Tovarin> game_;
};

// The visible button with this id in a display tree (the topmost where several match).
std::shared_ptr<eng::Button> findButton(const eng::Group& g, const std::string& id);

// The game from its splash in a fresh documents folder, driven by taps on the menu's buttons.
class MenuRun {
public:
    // `platform` stands in for the system's own platform name ("Android", ...).
    explicit MenuRun(int width = 960, int height = 640, std::optional<std::string> platform = {});
    eng::Engine& engine() { return game_->engine(); }
    // The game's event trace so far, only the named events when one is given.
    std::vector<nlohmann::json> trace(const std::string& event = "");
    // Frames until a menu screen has finished coming in and all its buttons take presses.
    bool settle();
    // A tap on the middle of the visible button with this id (a failure when there is none).
    void press(const std::string& id);

private:
    TempDir dir_{"menu"};
    std::unique_ptr<Tovarin> game_;
};

// The game's courses folder with these sources in place of its own (rules and element tables as
// the game has them).
std::shared_ptr<const CourseLibrary> libraryWith(std::vector<CourseSource> sources);
// The game's own course sources, but for hole `hole`'s.
std::vector<CourseSource> gameSourcesWithout(int hole);

// Runs the game binary; returns the exit code and fills `output` with what it printed.
int runGame(const std::string& arguments, std::string* output = nullptr);
// Runs another of the build's programs (a course tool) the same way.
int runProgram(const std::string& binary, const std::string& arguments, std::string* output = nullptr);
std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& text);

}  // namespace tov::test
