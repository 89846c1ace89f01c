#pragma once
// The player's progress and settings: one record that every scene shares, saved whole as JSON.
// Reading is strict about types and shapes (the scenes index the lists directly). Values are taken
// as they are, except that a value outside its range is brought back into it when the record is
// loaded (bringIntoRange), so that no damaged number reaches a scene or a later save.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tov {

constexpr int kHoleCount = 216;

struct HoleRecord {
    int locked = 1;      // 1 = locked, 0 = open; stored as a number, never as a boolean
    int stars = 0;       // 0..3
    int highScore = 8;   // fewest strokes, 8 while the hole has not been completed

    bool operator==(const HoleRecord&) const = default;
};

struct Record {
    std::string playerName;
    bool sound = true;
    bool music = true;
    int level = 1;
    int cupSelected = 1;
    int seasonSelected = 1;
    bool fromGame = false;
    bool toAch = false;
    bool firstStart = true;
    int tokens = 5;
    int season1Total = 0;
    int season2Total = 0;
    int season3Total = 0;
    std::array<int, 12> cups{};                                       // "cup1".."cup12"
    std::vector<HoleRecord> levelStats = std::vector<HoleRecord>(kHoleCount);  // [0] is hole 1
    std::array<bool, 12> achievements{};

    // Hole h, counted from 1; throws std::out_of_range outside 1..levelStats.size().
    HoleRecord& hole(int h);
    const HoleRecord& hole(int h) const;

    bool operator==(const Record&) const = default;
};

// The record of a brand-new player: every hole locked but the first of each cup.
Record firstStartRecord();

// The record as a JSON object with exactly its fields as keys.
nlohmann::json toJson(const Record& record);

// Reads a record back. Every field must be present with its JSON type and shape: whole numbers
// (3 and 3.0 pass, 1.5 and true do not), booleans, a string name, 216 hole objects and 12
// booleans. Unknown extra keys are ignored. On failure returns nullopt and, if `why` is given,
// a short reason naming the offending field.
std::optional<Record> recordFromJson(const nlohmann::json& json, std::string* why = nullptr);

// Brings every field that has a range back into it: `level` 1..216, `cupSelected` 1..12,
// `seasonSelected` 1..3, and per hole `stars` 0..3, `highScore` 1..8 and `locked` 0 or 1 (any
// value but 0 counts as locked, as the hole grid reads it). A value below its range becomes the
// lowest, one above it the highest. Fields without a range (names, switches, tokens, totals) are
// left alone. Returns the names of the fields changed, empty for a record that was in range.
std::vector<std::string> bringIntoRange(Record& record);

}  // namespace tov
