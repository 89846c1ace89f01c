/*
 * Builds, converts and range-limits the player record. toJson and recordFromJson are a pair: a new
 * field has to go into both under the same key, or it is refused or lost on the way back.
 * FieldReader does the type checks for recordFromJson, which stops at the first problem and
 * returns a whole record or none. Ranges are not checked while reading; bringIntoRange does that
 * as a separate step on the finished record.
 */
#include "app/record.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tov {

using nlohmann::json;

// Shares the const lookup and its range check. The cast only gives back the write access the
// caller already had, as *this is not const here.
HoleRecord& Record::hole(int h) {
    return const_cast<HoleRecord&>(static_cast<const Record&>(*this).hole(h));
}

const HoleRecord& Record::hole(int h) const {
    // The test for h < 1 is needed on its own: 0 would pass the size test and then index element
    // -1.
    if (h < 1 || static_cast<std::size_t>(h) > levelStats.size())
        throw std::out_of_range("hole " + std::to_string(h) + " is not between 1 and " +
                                std::to_string(levelStats.size()));
    return levelStats[static_cast<std::size_t>(h - 1)];
}

Record firstStartRecord() {
    Record r;
    r.levelStats.assign(kHoleCount, HoleRecord{});
    // A cup has 18 holes, so this opens holes 1, 19, 37 and so on up to 199, twelve in all.
    for (int h = 1; h <= kHoleCount; h += 18) r.hole(h).locked = 0;
    return r;
}

json toJson(const Record& r) {
    json j = json::object();
    j["playerName"] = r.playerName;
    j["sound"] = r.sound;
    j["music"] = r.music;
    j["level"] = r.level;
    j["cupSelected"] = r.cupSelected;
    j["seasonSelected"] = r.seasonSelected;
    j["fromGame"] = r.fromGame;
    j["toAch"] = r.toAch;
    j["firstStart"] = r.firstStart;
    j["tokens"] = r.tokens;
    j["season1Total"] = r.season1Total;
    j["season2Total"] = r.season2Total;
    j["season3Total"] = r.season3Total;
    // The array counts from 0 and the keys from 1: cups[0] is "cup1", cups[11] is "cup12".
    // recordFromJson builds the same names.
    for (std::size_t c = 0; c < r.cups.size(); ++c) j["cup" + std::to_string(c + 1)] = r.cups[c];

    json holes = json::array();
    for (const HoleRecord& h : r.levelStats)
        holes.push_back({{"locked", h.locked}, {"stars", h.stars}, {"highScore", h.highScore}});
    j["levelStats"] = std::move(holes);

    json earned = json::array();
    for (bool a : r.achievements) earned.push_back(a);
    j["achievements"] = std::move(earned);
    return j;
}

namespace {

// Reads the fields of one JSON object, remembering the first problem met.
class FieldReader {
public:
    // Keeps a reference to the object, which must outlive the reader. `why` may be null; then
    // problems are still refused but not described.
    FieldReader(const json& object, std::string prefix, std::string* why)
        : object_(object), prefix_(std::move(prefix)), why_(why) {}

    // Accepts the three ways the JSON library holds a number and writes `out` only on success.
    bool whole(const std::string& key, int& out) {
        const json* v = find(key);
        if (!v) return false;
        // Unsigned has to be tested first, because is_number_integer() is also true for unsigned
        // values and reading a huge one as int64 would change it.
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) return fail(key, "is too large");
            out = static_cast<int>(u);
            return true;
        }
        if (v->is_number_integer()) {
            const auto i = v->get<std::int64_t>();
            if (i < INT_MIN || i > INT_MAX) return fail(key, "is too large");
            out = static_cast<int>(i);
            return true;
        }
        if (v->is_number_float()) {
            const double d = v->get<double>();
            // Infinity equals its own trunc(), so it needs the isfinite test; 1.5 fails because
            // trunc gives 1.
            if (!std::isfinite(d) || d != std::trunc(d)) return fail(key, "is not a whole number");
            // Checked before the cast, since converting a double that does not fit an int is
            // undefined behaviour.
            if (d < INT_MIN || d > INT_MAX) return fail(key, "is too large");
            out = static_cast<int>(d);
            return true;
        }
        return fail(key, "is not a number");
    }

    bool boolean(const std::string& key, bool& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!v->is_boolean()) return fail(key, "is not a boolean");
        out = v->get<bool>();
        return true;
    }

    bool text(const std::string& key, std::string& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!v->is_string()) return fail(key, "is not a string");
        out = v->get<std::string>();
        return true;
    }

    // An array of exactly `size` elements.
    const json* array(const std::string& key, std::size_t size) {
        const json* v = find(key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            fail(key, "is not a list");
            return nullptr;
        }
        if (v->size() != size) {
            fail(key, "has " + std::to_string(v->size()) + " entries instead of " +
                          std::to_string(size));
            return nullptr;
        }
        return v;
    }

    // Returns false in every case, so a check can report and refuse in one statement.
    bool fail(const std::string& key, const std::string& problem) {
        if (why_) *why_ = name(key) + " " + problem;
        return false;
    }

private:
    // The pointer returned points into the object being read, so nothing is copied.
    const json* find(const std::string& key) {
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (why_) *why_ = "missing " + name(key);
            return nullptr;
        }
        return &*it;
    }

    std::string name(const std::string& key) const { return "\"" + prefix_ + key + "\""; }

    const json& object_;
    std::string prefix_;
    std::string* why_;
};

}  // namespace

std::optional<Record> recordFromJson(const json& j, std::string* why) {
    if (!j.is_object()) {
        if (why) *why = "the record is not a JSON object";
        return std::nullopt;
    }
    Record r;
    FieldReader f(j, "", why);
    // The && chain stops at the first field that fails, so `why` names that field and is not
    // overwritten by later ones.
    const bool scalarsOk =
        f.text("playerName", r.playerName) && f.boolean("sound", r.sound) &&
        f.boolean("music", r.music) && f.whole("level", r.level) &&
        f.whole("cupSelected", r.cupSelected) && f.whole("seasonSelected", r.seasonSelected) &&
        f.boolean("fromGame", r.fromGame) && f.boolean("toAch", r.toAch) &&
        f.boolean("firstStart", r.firstStart) && f.whole("tokens", r.tokens) &&
        f.whole("season1Total", r.season1Total) && f.whole("season2Total", r.season2Total) &&
        f.whole("season3Total", r.season3Total);
    if (!scalarsOk) return std::nullopt;
    for (std::size_t c = 0; c < r.cups.size(); ++c)
        if (!f.whole("cup" + std::to_string(c + 1), r.cups[c])) return std::nullopt;

    // The exact length matters: r.levelStats already has kHoleCount elements and is filled by
    // index below, without growing.
    const json* holes = f.array("levelStats", kHoleCount);
    if (!holes) return std::nullopt;
    for (std::size_t i = 0; i < holes->size(); ++i) {
        const json& h = (*holes)[i];
        // The index counts from 0, so a problem reported as "levelStats[3].stars" belongs to hole
        // 4.
        const std::string prefix = "levelStats[" + std::to_string(i) + "].";
        if (!h.is_object()) {
            if (why) *why = "\"levelStats[" + std::to_string(i) + "]\" is not an object";
            return std::nullopt;
        }
        FieldReader hf(h, prefix, why);
        HoleRecord& out = r.levelStats[i];
        if (!hf.whole("locked", out.locked) || !hf.whole("stars", out.stars) ||
            !hf.whole("highScore", out.highScore))
            return std::nullopt;
    }

    const json* earned = f.array("achievements", r.achievements.size());
    if (!earned) return std::nullopt;
    for (std::size_t a = 0; a < earned->size(); ++a) {
        if (!(*earned)[a].is_boolean()) {
            if (why) *why = "\"achievements[" + std::to_string(a) + "]\" is not a boolean";
            return std::nullopt;
        }
        r.achievements[a] = (*earned)[a].get<bool>();
    }
    return r;
}

std::vector<std::string> bringIntoRange(Record& r) {
    std::vector<std::string> changed;
    // Notes the name only when the value really changed, so a record already in range gives an
    // empty list.
    auto clamp = [&](int& v, int lo, int hi, const std::string& name) {
        const int inRange = std::clamp(v, lo, hi);
        if (inRange == v) return;
        v = inRange;
        changed.push_back(name);
    };
    clamp(r.level, 1, kHoleCount, "level");
    clamp(r.cupSelected, 1, 12, "cupSelected");
    clamp(r.seasonSelected, 1, 3, "seasonSelected");
    for (std::size_t i = 0; i < r.levelStats.size(); ++i) {
        HoleRecord& h = r.levelStats[i];
        const std::string prefix = "levelStats[" + std::to_string(i) + "].";
        // Not clamped like the others: -1 would become 0 and open the hole, while here it becomes
        // 1 and the hole stays locked.
        if (h.locked != 0 && h.locked != 1) {
            h.locked = 1;
            changed.push_back(prefix + "locked");
        }
        clamp(h.stars, 0, 3, prefix + "stars");
        clamp(h.highScore, 1, 8, prefix + "highScore");
    }
    return changed;
}

}  // namespace tov
