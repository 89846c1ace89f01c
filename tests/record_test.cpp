// The saved progress record: its first-start values, its JSON form, strict reading, and the
// file's start-up load, keeping aside of unreadable files and atomic saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/record.h"
#include "app/record_file.h"

namespace tov {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Opened in binary mode so that contents can be compared byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever the file held. The stream does not create folders, so callers make the parent
// folder first.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives bare names, without paths, and counts subfolders without going into them. The set makes
// the result independent of the order in which the directory is walked.
std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

// Reads the file without going through RecordFile, so a test can check what is really on disk.
// Parsing runs with exceptions off and marks bad JSON as discarded. Bad JSON and a refused record
// both give an empty optional, which compares unequal to any Record, so the check fails instead of
// throwing.
std::optional<Record> recordInFile(const fs::path& p) {
    const json j = json::parse(readBytes(p), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return recordFromJson(j);
}

// ---- The record itself ----------------------------------------------------------------------

TEST(Record, FirstStartOpensTheFirstHoleOfEveryCup) {
    const Record r = firstStartRecord();
    ASSERT_EQ(r.levelStats.size(), 216u);

    std::vector<int> open;
    for (int h = 1; h <= kHoleCount; ++h) {
        // Zero means open. Any other value must be exactly 1, so a stray number cannot pass for
        // locked.
        if (r.hole(h).locked == 0) open.push_back(h);
        else EXPECT_EQ(r.hole(h).locked, 1) << "hole " << h;
        EXPECT_EQ(r.hole(h).stars, 0) << "hole " << h;
        EXPECT_EQ(r.hole(h).highScore, 8) << "hole " << h;
    }
    // Cups follow each other in blocks of 18 holes, so the first holes are 1 + 18 * k for k from 0
    // to 11: the last is 1 + 198 = 199, and 12 * 18 gives the 216 holes.
    EXPECT_EQ(open, (std::vector<int>{1, 19, 37, 55, 73, 91, 109, 127, 145, 163, 181, 199}));

    EXPECT_EQ(r.playerName, "");
    EXPECT_TRUE(r.sound);
    EXPECT_TRUE(r.music);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.cupSelected, 1);
    EXPECT_EQ(r.seasonSelected, 1);
    EXPECT_FALSE(r.fromGame);
    EXPECT_FALSE(r.toAch);
    EXPECT_TRUE(r.firstStart);
    EXPECT_EQ(r.tokens, 5);
    EXPECT_EQ(r.season1Total + r.season2Total + r.season3Total, 0);
    for (int c : r.cups) EXPECT_EQ(c, 0);
    for (bool a : r.achievements) EXPECT_FALSE(a);
}

TEST(Record, HoleNumbersCountFromOneAndAreChecked) {
    Record r = firstStartRecord();
    // Compares addresses, not values: holes 2 to 18 all start out alike, so equal contents would
    // not show that the right element was picked.
    EXPECT_EQ(&r.hole(1), &r.levelStats[0]);
    EXPECT_EQ(&r.hole(216), &r.levelStats[215]);
    for (int bad : {0, -1, 217}) {
        EXPECT_THROW(r.hole(bad), std::out_of_range) << bad;
        // The const call is checked on its own, as it need not share code with the one that allows
        // changes.
        EXPECT_THROW(std::as_const(r).hole(bad), std::out_of_range) << bad;
    }
}

TEST(Record, JsonCarriesExactlyTheRecordsFieldsWithLockedAsNumbers) {
    const json j = toJson(firstStartRecord());

    std::set<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.insert(key);
    std::set<std::string> expected = {"playerName",   "sound",        "music",        "level",
                                      "cupSelected",  "seasonSelected", "fromGame",   "toAch",
                                      "firstStart",   "tokens",       "season1Total", "season2Total",
                                      "season3Total", "levelStats",   "achievements"};
    // The record's cups array is spread over twelve separate keys, cup1 to cup12, which makes 27
    // keys with the 15 above. Comparing whole sets catches a missing key as well as an extra one.
    for (int c = 1; c <= 12; ++c) expected.insert("cup" + std::to_string(c));
    EXPECT_EQ(keys, expected);

    ASSERT_TRUE(j["levelStats"].is_array());
    ASSERT_EQ(j["levelStats"].size(), 216u);
    for (int h = 1; h <= kHoleCount; ++h) {
        const json& hole = j["levelStats"][h - 1];
        ASSERT_EQ(hole.size(), 3u) << "hole " << h;
        const json& locked = hole["locked"];
        // The type is checked before the value because get<int>() would turn a JSON true into 1
        // and hide a locked flag written as a boolean.
        ASSERT_TRUE(locked.is_number_integer()) << "hole " << h << ": " << locked;
        // Hole 19 gives 18 % 18 = 0 and is open; hole 20 gives 19 % 18 = 1 and is locked.
        EXPECT_EQ(locked.get<int>(), (h - 1) % 18 == 0 ? 0 : 1) << "hole " << h;
        EXPECT_TRUE(hole["stars"].is_number_integer());
        EXPECT_TRUE(hole["highScore"].is_number_integer());
    }
    ASSERT_EQ(j["achievements"].size(), 12u);
    for (const json& a : j["achievements"]) EXPECT_TRUE(a.is_boolean());
    EXPECT_TRUE(j["tokens"].is_number_integer());
    EXPECT_TRUE(j["playerName"].is_string());
}

TEST(Record, RoundTripKeepsEveryFieldAsItIs) {
    Record r = firstStartRecord();
    // The quotes need escaping in JSON and the accented letters take several bytes in UTF-8, so
    // the name exercises the text form too.
    r.playerName = "Ana \"Birdie\" Ćosić";
    r.sound = false;
    r.music = false;
    r.level = 500;  // values are carried, not validated
    r.cupSelected = 6;
    r.seasonSelected = 2;
    r.fromGame = true;
    r.toAch = true;
    r.firstStart = false;
    r.tokens = -3;
    r.season1Total = 200;
    r.season2Total = 17;
    r.season3Total = 4;
    // Each cup gets its own total, 40 to 51, so two cups swapped on the way would show.
    for (int c = 0; c < 12; ++c) r.cups[c] = 40 + c;
    // Neighbouring holes get different values, so a shift by one hole shows. Hole 9 gets {1, 1,
    // 0}, hole 10 gets {0, 2, 1}.
    for (int h = 1; h <= kHoleCount; ++h) r.hole(h) = {h % 2, h % 4, h % 9};
    r.achievements[0] = r.achievements[5] = r.achievements[11] = true;

    EXPECT_EQ(recordFromJson(toJson(r)), r);
    // The trip through text is not the same test as the one above: the parser stores whole numbers
    // without a minus sign as unsigned, while toJson starts from signed ints. Reading has to
    // accept both.
    EXPECT_EQ(recordFromJson(json::parse(toJson(r).dump())), r);
}

TEST(Record, ReadingRejectsMissingFieldsAndWrongTypesOrShapes) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* reasonMentions;
    };
    // Each case breaks one thing in a valid record and names a piece of text the reason must
    // contain. Indexes in reasons count from zero, so levelStats[5] is hole 6. The value
    // 4294967296 is 2 to the 32nd, which would become 0 if it were simply cut down to 32 bits; it
    // has to be refused instead.
    const std::vector<Case> cases = {
        {"missing number", [](json& j) { j.erase("tokens"); }, "tokens"},
        {"missing cup total", [](json& j) { j.erase("cup12"); }, "cup12"},
        {"fraction", [](json& j) { j["tokens"] = 1.5; }, "tokens"},
        {"boolean for number", [](json& j) { j["level"] = true; }, "level"},
        {"string for number", [](json& j) { j["tokens"] = "5"; }, "tokens"},
        {"number beyond int", [](json& j) { j["level"] = 1e12; }, "level"},
        {"integer beyond int", [](json& j) { j["cup3"] = 4294967296LL; }, "cup3"},
        {"number for boolean", [](json& j) { j["sound"] = 1; }, "sound"},
        {"null name", [](json& j) { j["playerName"] = nullptr; }, "playerName"},
        {"215 holes", [](json& j) { j["levelStats"].erase(215); }, "levelStats"},
        {"217 holes", [](json& j) { j["levelStats"].push_back(j["levelStats"][0]); }, "levelStats"},
        {"holes not a list", [](json& j) { j["levelStats"] = json::object(); }, "levelStats"},
        {"hole not an object", [](json& j) { j["levelStats"][5] = 3; }, "levelStats[5]"},
        {"locked as boolean", [](json& j) { j["levelStats"][17]["locked"] = true; },
         "levelStats[17].locked"},
        {"hole missing highScore", [](json& j) { j["levelStats"][0].erase("highScore"); },
         "highScore"},
        {"fractional stars", [](json& j) { j["levelStats"][3]["stars"] = 2.5; }, "stars"},
        {"11 achievements", [](json& j) { j["achievements"].erase(0); }, "achievements"},
        {"number achievement", [](json& j) { j["achievements"][2] = 0; }, "achievements[2]"},
        {"not an object", [](json& j) { j = json::array(); }, "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case so that the damage of one does not carry over into the next.
        json j = toJson(firstStartRecord());
        c.spoil(j);
        std::string why;
        EXPECT_FALSE(recordFromJson(j, &why).has_value());
        EXPECT_NE(why.find(c.reasonMentions), std::string::npos) << why;
        EXPECT_FALSE(recordFromJson(j).has_value());  // no reason wanted
    }
}

TEST(Record, ReadingAcceptsWholeNumbersWrittenAsFloatsAndIgnoresExtraKeys) {
    json j = toJson(firstStartRecord());
    j["tokens"] = 3.0;
    // Index 1 is hole 2, which is locked at first start, so reading 0 below proves that the float
    // was taken and not a default. A fraction such as 1.5 is refused, as the cases above show.
    j["levelStats"][1]["locked"] = 0.0;
    j["version"] = 2;
    const std::optional<Record> r = recordFromJson(j);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->tokens, 3);
    EXPECT_EQ(r->hole(2).locked, 0);
}

TEST(Record, ValuesOutOfTheirRangeAreBroughtBackIntoItAndOnlyThose) {
    Record valid = firstStartRecord();
    // These sit exactly on the upper limits, so a check that is off by one would change them.
    valid.level = 216, valid.cupSelected = 12, valid.seasonSelected = 3;
    valid.hole(5) = {0, 3, 1};
    valid.tokens = -7, valid.season1Total = 999, valid.cups[0] = INT_MAX;  // no range: kept
    Record same = valid;
    // bringIntoRange changes the record in place and returns the names of the fields it had to
    // change; an empty list means it was already in range.
    EXPECT_TRUE(bringIntoRange(same).empty());
    EXPECT_EQ(same, valid);

    struct Case {
        const char* field;
        std::function<void(Record&)> spoil;
        std::function<int(const Record&)> read;
        int expected;
    };
    // Numbers go to the nearest limit: level 217 becomes 216, stars -1 becomes 0. The locked flag
    // differs: both -1 and 2 become 1, so a damaged flag closes the hole and never opens it.
    // INT_MIN and INT_MAX stand for the farthest values an int can hold.
    const Case cases[] = {
        {"level", [](Record& r) { r.level = 0; }, [](const Record& r) { return r.level; }, 1},
        {"level", [](Record& r) { r.level = 217; }, [](const Record& r) { return r.level; }, 216},
        {"cupSelected", [](Record& r) { r.cupSelected = INT_MAX; }, [](const Record& r) { return r.cupSelected; }, 12},
        {"cupSelected", [](Record& r) { r.cupSelected = INT_MIN; }, [](const Record& r) { return r.cupSelected; }, 1},
        {"seasonSelected", [](Record& r) { r.seasonSelected = 0; }, [](const Record& r) { return r.seasonSelected; }, 1},
        {"seasonSelected", [](Record& r) { r.seasonSelected = -4; }, [](const Record& r) { return r.seasonSelected; }, 1},
        {"seasonSelected", [](Record& r) { r.seasonSelected = 4; }, [](const Record& r) { return r.seasonSelected; }, 3},
        {"levelStats[4].stars", [](Record& r) { r.hole(5).stars = 5; }, [](const Record& r) { return r.hole(5).stars; }, 3},
        {"levelStats[4].stars", [](Record& r) { r.hole(5).stars = -1; }, [](const Record& r) { return r.hole(5).stars; }, 0},
        {"levelStats[4].highScore", [](Record& r) { r.hole(5).highScore = 0; },
         [](const Record& r) { return r.hole(5).highScore; }, 1},
        {"levelStats[4].highScore", [](Record& r) { r.hole(5).highScore = 99; },
         [](const Record& r) { return r.hole(5).highScore; }, 8},
        {"levelStats[4].locked", [](Record& r) { r.hole(5).locked = -1; },
         [](const Record& r) { return r.hole(5).locked; }, 1},
        {"levelStats[4].locked", [](Record& r) { r.hole(5).locked = 2; },
         [](const Record& r) { return r.hole(5).locked; }, 1},
    };
    for (const Case& c : cases) {
        Record r = valid;
        c.spoil(r);
        // The list must hold this one name and no other, so repairing one field may not report or
        // touch up a second.
        EXPECT_EQ(bringIntoRange(r), std::vector<std::string>{c.field}) << c.field;
        EXPECT_EQ(c.read(r), c.expected) << c.field;
        Record expected = r;
        EXPECT_TRUE(bringIntoRange(expected).empty());  // once in range, it stays as it is
        EXPECT_EQ(expected, r);
    }
}

// ---- The record file ------------------------------------------------------------------------

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time in separate
        // folders.
        root_ = fs::temp_directory_path() /
                ("tovarin-record-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an interrupted run with the same process id may have left, since the tests
        // compare complete folder listings.
        fs::remove_all(root_);
        fs::create_directories(root_);
        docs_ = root_ / "Documents";  // left for the game to create
    }
    // Runs even when an ASSERT ended the test early. The documents folder and the case folders lie
    // below root_ and go with it.
    void TearDown() override { fs::remove_all(root_); }

    Console console() {
        // Lines pile up in lines_ over all calls in a test, so a test that checks the exact list
        // clears it before the step it looks at. The function holds a pointer to the fixture and
        // must not outlive it.
        return [this](const std::string& line) { lines_.push_back(line); };
    }
    static bool mentions(const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    }

    fs::path root_;
    fs::path docs_;
    std::vector<std::string> lines_;
};

TEST_F(RecordFileTest, FirstStartSavesAtOnceAndTheNextStartLoadsWithoutRewriting) {
    RecordFile file(docs_);
    EXPECT_EQ(file.path(), docs_ / "saveSettings.json");

    const Record first = file.loadAtStartup(console());
    EXPECT_EQ(lines_, std::vector<std::string>{"First Start"});
    EXPECT_EQ(first, firstStartRecord());
    ASSERT_TRUE(fs::is_regular_file(file.path()));
    EXPECT_EQ(recordInFile(file.path()), first);
    // The exact listing also shows that the save left no temporary file behind.
    EXPECT_EQ(listing(docs_), std::set<std::string>{"saveSettings.json"});

    // Age the file so that any rewrite would show in its time stamp.
    const auto aged = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(file.path(), aged);
    const std::string bytes = readBytes(file.path());

    lines_.clear();
    // A new object, so the record can only have come from the file and not from something the
    // first object remembered.
    RecordFile again(docs_);
    EXPECT_EQ(again.loadAtStartup(console()), first);
    EXPECT_EQ(lines_, std::vector<std::string>{"Settings Loaded"});
    EXPECT_EQ(readBytes(file.path()), bytes);
    EXPECT_EQ(fs::last_write_time(file.path()), aged);
    EXPECT_EQ(listing(docs_), std::set<std::string>{"saveSettings.json"});
}

// The course tools' games: the same start-up and saves, and nothing on disk.
TEST_F(RecordFileTest, InMemoryStartsFreshKeepsItsSavesAndTouchesNoDisk) {
    RecordFile file(docs_, /*inMemory=*/true);
    EXPECT_EQ(file.loadAtStartup(console()), firstStartRecord());
    EXPECT_EQ(lines_, std::vector<std::string>{"First Start"});

    Record changed = firstStartRecord();
    changed.tokens = 3;
    EXPECT_TRUE(file.save(changed, console()));
    ASSERT_TRUE(file.held());
    EXPECT_EQ(*file.held(), changed);
    lines_.clear();
    // The same object is asked again, unlike in the disk tests, because the save lives in that
    // object alone.
    EXPECT_EQ(file.loadAtStartup(console()), changed);
    EXPECT_EQ(lines_, std::vector<std::string>{"Settings Loaded"});
    // SetUp never creates this folder and a first start on disk would, so its absence shows that
    // nothing was written.
    EXPECT_FALSE(fs::exists(docs_));
}

TEST_F(RecordFileTest, SavedChangesAreWhatTheNextStartLoads) {
    RecordFile file(docs_);
    Record r = file.loadAtStartup(console());
    r.level = 42;
    r.tokens = 2;
    r.hole(42).locked = 0;
    r.hole(41) = {0, 3, 2};
    r.achievements[2] = true;
    r.firstStart = false;
    ASSERT_TRUE(file.save(r, console()));
    EXPECT_EQ(listing(docs_), std::set<std::string>{"saveSettings.json"});

    // The changed tokens, holes and flags all differ from a first start, so a load that fell back
    // to fresh values would not compare equal.
    EXPECT_EQ(RecordFile(docs_).loadAtStartup(console()), r);
    EXPECT_EQ(lines_.back(), "Settings Loaded");

    // A name from the game services that is not valid UTF-8 must not make saving fail.
    r.playerName = "golf\xff";
    // By default the JSON library throws when it writes text that is not valid UTF-8, so the save
    // has to choose another way of handling such bytes.
    ASSERT_TRUE(file.save(r, console()));
    const std::optional<Record> back = recordInFile(file.path());
    ASSERT_TRUE(back.has_value());
    // The byte ff comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD. The
    // rest of the name is kept.
    EXPECT_EQ(back->playerName, "golf\xEF\xBF\xBD");
}

TEST_F(RecordFileTest, UnreadableFileIsKeptAsideUnchangedAndTheGameStartsFresh) {
    const std::string valid = toJson(firstStartRecord()).dump();
    auto spoiled = [](const std::function<void(json&)>& spoil) {
        json j = toJson(firstStartRecord());
        j["tokens"] = 9;  // so that a kept file can never be mistaken for a fresh one
        spoil(j);
        // The indent also puts a space after each colon. The overflow case below searches for
        // "tokens": 9 with that space, which the compact form would not contain.
        return j.dump(1);
    };
    auto withText = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        // Fails the test if the text to replace is missing; otherwise the case would quietly run
        // on an undamaged file. It is an EXPECT because an ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reasonMentions;
    };
    // The last two cases lack nearly every field, yet the reason must speak of overflow: the
    // parser gives up before the fields are looked at. 1e999 is far above the largest double,
    // about 1.8e308.
    const std::vector<Case> cases = {
        {"not JSON", "hello, golfer", "JSON"},
        {"truncated JSON", valid.substr(0, valid.size() / 2), "JSON"},
        {"missing field", spoiled([](json& j) { j.erase("music"); }), "music"},
        {"wrong type", spoiled([](json& j) { j["tokens"] = "5"; }), "tokens"},
        {"215 holes", spoiled([](json& j) { j["levelStats"].erase(0); }), "levelStats"},
        {"locked as boolean", spoiled([](json& j) { j["levelStats"][0]["locked"] = true; }),
         "locked"},
        {"empty file", "", "empty"},
        // Numbers too large for a double: the parser itself refuses them.
        {"tokens too large", withText(spoiled([](json&) {}), "\"tokens\": 9", "\"tokens\": 1e999"), "overflow"},
        {"highScore too large", "{\"levelStats\": [{\"highScore\": -1e999}]}", "overflow"},
        {"playerName too large", "{\"playerName\": 1E400}", "overflow"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a folder of its own, so the kept copy gets the plain name every time. In a
        // shared folder the second one would be numbered.
        const fs::path dir = root_ / ("case" + std::to_string(++n));
        fs::create_directories(dir);
        writeBytes(dir / "saveSettings.json", c.bytes);
        lines_.clear();

        RecordFile file(dir);
        EXPECT_EQ(file.loadAtStartup(console()), firstStartRecord());

        // An ASSERT, because the lines below index into the list. The order counts too: the file
        // is moved aside before the fresh start is reported.
        ASSERT_EQ(lines_.size(), 2u);
        EXPECT_TRUE(mentions(lines_[0], "saveSettings.unreadable.json")) << lines_[0];
        EXPECT_TRUE(mentions(lines_[0], c.reasonMentions)) << lines_[0];
        EXPECT_EQ(lines_[1], "First Start");

        EXPECT_EQ(listing(dir),
                  (std::set<std::string>{"saveSettings.json", "saveSettings.unreadable.json"}));
        EXPECT_EQ(readBytes(dir / "saveSettings.unreadable.json"), c.bytes);
        // The fresh record is saved at once under the usual name, so the next start finds a
        // readable file.
        EXPECT_EQ(recordInFile(dir / "saveSettings.json"), firstStartRecord());
    }
}

TEST_F(RecordFileTest, SecondUnreadableStartKeepsBothCopies) {
    // Made by hand because the bad file must be there before the game's first load.
    fs::create_directories(docs_);
    writeBytes(docs_ / "saveSettings.json", "first bad file");
    RecordFile(docs_).loadAtStartup(console());
    // Overwrites the fresh record that the load above has just saved. This text is valid JSON but
    // lacks the record's fields, so it is refused at a later stage than the first one.
    writeBytes(docs_ / "saveSettings.json", "{\"second\": \"bad file\"}");
    lines_.clear();
    EXPECT_EQ(RecordFile(docs_).loadAtStartup(console()), firstStartRecord());

    EXPECT_TRUE(mentions(lines_.front(), "saveSettings.unreadable-2.json")) << lines_.front();
    // The earlier copy must keep both its name and its contents; the newer one takes the next free
    // name.
    EXPECT_EQ(readBytes(docs_ / "saveSettings.unreadable.json"), "first bad file");
    EXPECT_EQ(readBytes(docs_ / "saveSettings.unreadable-2.json"), "{\"second\": \"bad file\"}");
    EXPECT_EQ(recordInFile(docs_ / "saveSettings.json"), firstStartRecord());
}

TEST_F(RecordFileTest, SomethingThatCannotBeReadAtAllIsMovedAsideToo) {
    // A folder where the file should be: it opens but is not a file that can be read.
    fs::create_directories(docs_ / "saveSettings.json");
    // The inner file shows afterwards that the folder was moved whole, not deleted or emptied.
    writeBytes(docs_ / "saveSettings.json" / "inside.txt", "keep me");

    EXPECT_EQ(RecordFile(docs_).loadAtStartup(console()), firstStartRecord());
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_TRUE(mentions(lines_[0], "saveSettings.unreadable.json")) << lines_[0];
    EXPECT_EQ(lines_[1], "First Start");
    EXPECT_EQ(readBytes(docs_ / "saveSettings.unreadable.json" / "inside.txt"), "keep me");
    EXPECT_EQ(recordInFile(docs_ / "saveSettings.json"), firstStartRecord());
}

TEST_F(RecordFileTest, SaveThatCannotCreateItsTemporaryFileLeavesThePreviousFile) {
    RecordFile file(docs_);
    Record r = file.loadAtStartup(console());
    const std::string before = readBytes(file.path());

    // A folder holding a file sits on the temporary name, so the save cannot begin.
    fs::create_directories(file.tempPath());
    // The folder must not be empty: a plain remove would delete an empty one and clear the way for
    // the save.
    writeBytes(file.tempPath() / "other.txt", "not the game's");
    // The temporary file has to lie beside the real one, since a rename replaces a file in one
    // step only within the same file system.
    EXPECT_EQ(file.tempPath().parent_path(), docs_);

    // A first start has 5 tokens, so a save that went through after all would change the bytes
    // compared below.
    r.tokens = 0;
    lines_.clear();
    EXPECT_FALSE(file.save(r, console()));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(mentions(lines_[0], "not saved")) << lines_[0];
    EXPECT_EQ(readBytes(file.path()), before);
    // What sits on the temporary name was not written by this save, so the failed save must leave
    // it alone.
    EXPECT_EQ(readBytes(file.tempPath() / "other.txt"), "not the game's");
    EXPECT_EQ(listing(docs_), (std::set<std::string>{"saveSettings.json",
                                                      file.tempPath().filename().string()}));
}

TEST_F(RecordFileTest, SaveThatCannotReplaceTheFileRemovesItsTemporaryFile) {
    // The written temporary file cannot be renamed over a folder that is not empty.
    fs::create_directories(docs_ / "saveSettings.json");
    writeBytes(docs_ / "saveSettings.json" / "inside.txt", "keep me");
    RecordFile file(docs_);

    // Saves without loading first: the start-up load would move the folder aside, as shown above,
    // and the save would then succeed.
    EXPECT_FALSE(file.save(firstStartRecord(), console()));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(mentions(lines_[0], "not saved")) << lines_[0];
    // Here the temporary file is the save's own work, so it is removed when the rename fails. In
    // the test before, the name was taken by something else and stays.
    EXPECT_FALSE(fs::exists(file.tempPath()));
    EXPECT_EQ(listing(docs_), std::set<std::string>{"saveSettings.json"});
    EXPECT_EQ(readBytes(docs_ / "saveSettings.json" / "inside.txt"), "keep me");
}

TEST_F(RecordFileTest, StartWithoutAUsableFolderStillYieldsTheFirstStartRecord) {
    // A plain file where the documents folder should be: nothing can be read or written.
    writeBytes(root_ / "notAFolder", "x");
    RecordFile file(root_ / "notAFolder");
    EXPECT_EQ(file.loadAtStartup(console()), firstStartRecord());
    // Looks for the line anywhere in the list instead of comparing the whole list, so messages
    // about the unusable folder may stand around it.
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "First Start"), lines_.end());
    // The plain file must survive: neither the load nor the save may move it or replace it with a
    // folder.
    EXPECT_EQ(readBytes(root_ / "notAFolder"), "x");
}

}  // namespace
}  // namespace tov
