// The game binary run headless with input scripts: console lines, the trace, the saved record,
// exit codes and screenshots.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>

#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::readFile;
using test::runGame;
using test::TempDir;
using test::writeFile;

std::vector<nlohmann::json> traceEvents(const std::filesystem::path& file, const std::string& event) {
    std::vector<nlohmann::json> out;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        EXPECT_TRUE(j.contains("frame"));
        if (j["event"] == event) out.push_back(j);
    }
    return out;
}

struct HeadlessRun {
    TempDir dir{"headless"};
    std::string output;
    int code = 0;
    std::filesystem::path trace() const { return dir.path() / "trace.jsonl"; }
    std::filesystem::path record() const { return dir.path() / "data" / "saveSettings.json"; }

    int play(const std::string& script, const std::string& extra = "--hole 1") {
        writeFile(dir.path() / "script.txt", script);
        code = runGame("--headless --seed 3 --data-dir " + (dir.path() / "data").string() + " --script " +
                           (dir.path() / "script.txt").string() + " --trace " + trace().string() + " " + extra,
                       &output);
        return code;
    }
};

TEST(Headless, AScriptPlaysAStrokeOnHoleOne) {
    HeadlessRun r;
    ASSERT_EQ(r.play("wait 5\ndrag 200 150 230 150 10   # 30 units to the right: a stroke to the left\nwait 200\n"), 0)
        << r.output;
    EXPECT_NE(r.output.find("First Start"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("applicationExit"), std::string::npos);

    const auto shown = traceEvents(r.trace(), "sceneShown");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0]["scene"], "game");
    const auto strokes = traceEvents(r.trace(), "strokePlayed");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0]["hole"], 1);
    EXPECT_EQ(strokes[0]["stroke"], 1);
    EXPECT_FLOAT_EQ(strokes[0]["x"].get<float>(), 120);
    EXPECT_FLOAT_EQ(strokes[0]["y"].get<float>(), 148);
    EXPECT_FLOAT_EQ(strokes[0]["vx"].get<float>(), -300);
    EXPECT_FLOAT_EQ(strokes[0]["vy"].get<float>(), 0);
    // The ball rolled left, bounced off the wall at local x -160 and came to rest inside the course.
    const auto rests = traceEvents(r.trace(), "ballAtRest");
    ASSERT_EQ(rests.size(), 1u);
    const float x = rests[0]["x"].get<float>();
    EXPECT_GT(x, 80 + 4);
    EXPECT_LT(x, 120);
    EXPECT_GT(rests[0]["frame"].get<int>(), strokes[0]["frame"].get<int>());

    // The exit event saved the record: the hole played is hole 1 of cup 1.
    const auto rec = nlohmann::json::parse(readFile(r.record()));
    EXPECT_EQ(rec["level"], 1);
    EXPECT_EQ(rec["levelStats"][0]["locked"], 0);
}

TEST(Headless, ScriptSpeedsMatchTheDrag) {
    struct Case {
        const char* drag;
        float vx, vy;
    } cases[] = {
        {"drag 200 150 210 150 1", -100, 0},  // exactly 10 strikes at 100
        {"drag 200 150 200 350 5", 0, 0},     // released off the bottom edge: no stroke
        {"drag 200 150 400 150 5", -700, 0},  // 200 strikes like 70
        {"drag 200 150 200 100 4", 0, 500},
    };
    for (const Case& c : cases) {
        HeadlessRun r;
        ASSERT_EQ(r.play(std::string(c.drag) + "\nwait 2\n"), 0) << r.output;
        const auto strokes = traceEvents(r.trace(), "strokePlayed");
        if (c.vx == 0 && c.vy == 0) {
            EXPECT_TRUE(strokes.empty()) << c.drag;
            continue;
        }
        ASSERT_EQ(strokes.size(), 1u) << c.drag;
        EXPECT_FLOAT_EQ(strokes[0]["vx"].get<float>(), c.vx) << c.drag;
        EXPECT_FLOAT_EQ(strokes[0]["vy"].get<float>(), c.vy) << c.drag;
    }
}

TEST(Headless, ExitSavesTheHoleButAKillDoesNot) {
    HeadlessRun first;
    ASSERT_EQ(first.play("wait 1\n", "--hole 2"), 0);
    EXPECT_EQ(nlohmann::json::parse(readFile(first.record()))["level"], 2);

    // Same folder: the record exists with level 2; a killed run on hole 1 leaves it so.
    HeadlessRun killed;
    std::filesystem::create_directories(killed.dir.path() / "data");
    std::filesystem::copy_file(first.record(), killed.record());
    ASSERT_EQ(killed.play("wait 3\nkill\n", "--hole 1"), 0) << killed.output;
    EXPECT_NE(killed.output.find("Settings Loaded"), std::string::npos);
    EXPECT_EQ(killed.output.find("applicationExit"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(readFile(killed.record()))["level"], 2);
}

TEST(Headless, TheBackKeyAsksToQuit) {
    HeadlessRun no;
    ASSERT_EQ(no.play("drag 200 150 260 150 3\nkey back\nwait 2\nalert 2\nwait 200\n"), 0) << no.output;
    const auto alerts = traceEvents(no.trace(), "alertOpened");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["title"], "Quit?");
    // "No" went back to the hole, whose shot went on to its end.
    EXPECT_EQ(traceEvents(no.trace(), "ballAtRest").size(), 1u);

    HeadlessRun yes;
    ASSERT_EQ(yes.play("key back\nalert 1\nwait 600\n"), 0) << yes.output;
    EXPECT_NE(yes.output.find("applicationExit"), std::string::npos);
    // "Yes" ended the app at once, long before the script's wait was over.
    const auto last = nlohmann::json::parse(readFile(yes.trace()).substr(readFile(yes.trace()).rfind('{')));
    EXPECT_LT(last["frame"].get<int>(), 10);
}

TEST(Headless, BadScriptsStopWithTheLineNumber) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"wait 5\njump 3 4\n", "line 2"},
        {"wait 5\n\n# fine\ndown 10 abc\n", "line 4"},
        {"drag 1 2 3 4\n", "line 1"},
        {"wait -3\n", "line 1"},
        {"wait 2\nalert 1\n", "line 2"},  // no alert is open
        // Counts above a million: they would overflow, never end, or turn a drag into a tap.
        {"wait 3e9\n", "line 1"},
        {"wait 1\ndrag 200 150 260 150 3e9\n", "line 2"},
        {"key back\nalert 1e30\n", "line 2"},
        {"wait 1000001\n", "line 1"},
        {"suspend now\n", "line 1"},
    };
    for (const Case& c : cases) {
        HeadlessRun r;
        EXPECT_EQ(r.play(c.script), 2) << c.script;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.script << " -> " << r.output;
    }
}

TEST(Headless, AScriptThatIsAFolderOrMissingStopsTheRun) {
    HeadlessRun r;
    for (const auto& script : {r.dir.path(), r.dir.path() / "nowhere.txt"}) {
        std::string out;
        EXPECT_EQ(runGame("--headless --data-dir " + (r.dir.path() / "data").string() + " --script " + script.string(),
                          &out),
                  2)
            << script;
        EXPECT_NE(out.find("cannot be read"), std::string::npos) << out;
    }
}

// A long drag costs about what a wait of as many frames does: each frame does one step of it.
TEST(Headless, ALongDragTakesTimeInProportionToItsSteps) {
    auto seconds = [](const std::string& script) {
        HeadlessRun r;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(r.play(script), 0) << r.output;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double waiting = seconds("wait 100002\n");
    const double dragging = seconds("drag 200 150 200 151 100000\n");
    EXPECT_LT(dragging, 3 * waiting + 2) << "wait " << waiting << " s, drag " << dragging << " s";
}

// A record file written by hand for the next start in `data`.
void writeRecord(const std::filesystem::path& data, const std::string& text) {
    std::filesystem::create_directories(data);
    writeFile(data / "saveSettings.json", text);
}

std::string recordText(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j = toJson(firstStartRecord());
    change(j);
    return j.dump(1);
}

TEST(Headless, ANumberTooLargeInTheRecordStartsAFreshGameAndKeepsTheFileAside) {
    for (const char* field : {"tokens", "playerName", "highScore"}) {
        HeadlessRun r;
        std::string text = recordText([&](nlohmann::json& j) {
            if (std::string(field) == "highScore") j["levelStats"][0]["highScore"] = 123456789;
            else j[field] = 123456789;
        });
        text.replace(text.find("123456789"), 9, "1e999");
        writeRecord(r.dir.path() / "data", text);
        ASSERT_EQ(r.play("wait 5\n"), 0) << field << ": " << r.output;
        EXPECT_NE(r.output.find("kept as saveSettings.unreadable.json"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("First Start"), std::string::npos) << r.output;
        EXPECT_EQ(readFile(r.dir.path() / "data" / "saveSettings.unreadable.json"), text);
        EXPECT_EQ(nlohmann::json::parse(readFile(r.record()))["tokens"], 5);
    }
}

// The menus opened on the hole grid of a record whose selection is out of range; the back button
// leads to the cup selection, and what is saved at the exit is in range.
TEST(Headless, SelectionsOutOfRangeAreBroughtBackIntoRangeAndNeverSaved) {
    struct Case {
        const char* field;
        long long value;
        int cup, season;
    };
    for (const Case& c : {Case{"seasonSelected", 0, 1, 1}, Case{"seasonSelected", -5, 1, 1},
                          Case{"seasonSelected", 2147483647, 1, 3}, Case{"cupSelected", 2147483647, 12, 1},
                          Case{"cupSelected", -2147483648LL, 1, 1}}) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        HeadlessRun r;
        writeRecord(r.dir.path() / "data", recordText([&](nlohmann::json& j) {
                        j[c.field] = c.value;
                        j["fromGame"] = true;
                    }));
        ASSERT_EQ(r.play("wait 200\ntap 19 301   # back\nwait 60\n", ""), 0) << r.output;
        EXPECT_NE(r.output.find("Settings out of range, brought back into it: \"" + std::string(c.field) + "\""),
                  std::string::npos)
            << r.output;
        std::vector<std::string> screens;
        for (const auto& e : traceEvents(r.trace(), "menuScreen")) screens.push_back(e["screen"]);
        EXPECT_EQ(screens, (std::vector<std::string>{"levelSelect", "cupSelect"}));
        const auto saved = nlohmann::json::parse(readFile(r.record()));
        EXPECT_EQ(saved["cupSelected"], c.cup);
        EXPECT_EQ(saved["seasonSelected"], c.season);
    }
}

// While "Quit?" is open no touch plays: the aim held when it opened ends as cancelled, and a
// whole new aim under the alert strikes nothing. After "No" the hole plays as before.
TEST(Headless, AnOpenAlertTakesNoTouches) {
    HeadlessRun r;
    ASSERT_EQ(r.play("wait 5\n"
                     "down 200 150\nmove 215 150\nmove 230 150\n"
                     "key back\n"
                     "move 245 150\nup 245 150\n"
                     "drag 200 150 260 150 5\n"
                     "tap 240 160\n"
                     "alert 2\n"
                     "up 245 150\n"
                     "wait 30\n"
                     "drag 200 150 230 150 5\nwait 300\n"),
              0)
        << r.output;
    ASSERT_EQ(traceEvents(r.trace(), "alertOpened").size(), 1u);
    const auto strokes = traceEvents(r.trace(), "strokePlayed");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_FLOAT_EQ(strokes[0]["vx"].get<float>(), -300);  // the drag after the alert, and only it
    EXPECT_GT(strokes[0]["frame"].get<int>(), traceEvents(r.trace(), "alertOpened")[0]["frame"].get<int>() + 20);
}

// A hole suspended in mid-roll comes back exactly as it was: the ball comes to rest where it does
// without the suspension, as many frames later as the app was away.
TEST(Headless, ASuspendedHoleStandsStillAndComesBackAsItWas) {
    const std::string stroke = "wait 5\ndrag 200 150 300 170 10\nwait 20\n";
    HeadlessRun plain, away;
    ASSERT_EQ(plain.play(stroke + "wait 1\nwait 600\n"), 0) << plain.output;
    const auto shots = away.dir.path() / "shots";
    ASSERT_EQ(away.play(stroke + "suspend\nscreenshot a\nwait 180\nscreenshot b\nresume\nwait 600\n",
                        "--hole 1 --screenshots " + shots.string()),
              0)
        << away.output;
    EXPECT_NE(away.output.find("applicationSuspend"), std::string::npos) << away.output;
    EXPECT_NE(away.output.find("applicationResume"), std::string::npos) << away.output;
    EXPECT_EQ(readFile(shots / "a.png"), readFile(shots / "b.png"));  // nothing moved while away

    const auto before = traceEvents(plain.trace(), "ballAtRest"), after = traceEvents(away.trace(), "ballAtRest");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["x"], before[0]["x"]);
    EXPECT_EQ(after[0]["y"], before[0]["y"]);
    EXPECT_EQ(after[0]["frame"].get<int>(), before[0]["frame"].get<int>() + 181);  // the suspend frame and 180 waits
}

// The menus stand still too: the decorative balls, their launches and the screen fades.
TEST(Headless, SuspendedMenusStandStill) {
    HeadlessRun r;
    const auto shots = r.dir.path() / "shots";
    ASSERT_EQ(r.play("wait 150\ntap 240 190   # play\nwait 5\nsuspend\nscreenshot a\nwait 120\nscreenshot b\n"
                     "resume\nwait 30\nscreenshot c\n",
                     "--screenshots " + shots.string()),
              0)
        << r.output;
    EXPECT_NE(r.output.find("Menu suspended"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Menu resumed"), std::string::npos) << r.output;
    const std::string a = readFile(shots / "a.png");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a, readFile(shots / "b.png"));
    EXPECT_NE(a, readFile(shots / "c.png"));
}

TEST(Headless, OptionsAreCheckedAndListed) {
    std::string out;
    EXPECT_EQ(runGame("--help", &out), 0);
    for (const char* opt : {"--headless", "--data-dir", "--script", "--seed", "--hole", "--screenshots", "--trace"})
        EXPECT_NE(out.find(opt), std::string::npos) << opt;
    EXPECT_NE(runGame("--hole 0", &out), 0);
    EXPECT_NE(runGame("--hole x", &out), 0);
    EXPECT_NE(runGame("--frobnicate", &out), 0);
}

TEST(Headless, ScreenshotsAreSavedAsPictures) {
    HeadlessRun r;
    const auto shots = r.dir.path() / "shots";
    ASSERT_EQ(r.play("down 200 150\nmove 230 160\nscreenshot aim\nup 230 160\n", "--hole 1 --screenshots " + shots.string()),
              0)
        << r.output;
    const std::string png = readFile(shots / "aim.png");
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace tov
