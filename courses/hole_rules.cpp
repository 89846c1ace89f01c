/*
 * Turns the text of hole_rules.json into a HoleRules value and then answers lookups by hole, by
 * cup number or by cup button. load reads the file and hands its text to parse, which checks the
 * order of hole ranges and cups while filling them; the lookups rely on that order and don't check
 * it again. A fault in the text throws, so a half-filled object never reaches the caller. The
 * pointers that the lookups return point into the object's own vectors, so they must not outlive
 * it.
 */
#include "courses/hole_rules.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace tov {

namespace {

using nlohmann::json;

// Words keep their list order. A missing key throws from at(), and parse adds the file name to the
// message.
std::vector<TutorialWord> wordsOf(const json& list) {
    std::vector<TutorialWord> out;
    for (const json& w : list) {
        TutorialWord word;
        word.text = w.at("text").get<std::string>();
        const json& c = w.at("colour");
        // The size is checked first because the loop below reads exactly three components; a
        // two-number colour would otherwise be indexed past its end.
        if (!c.is_array() || c.size() != 3) throw std::runtime_error("a word's colour is not three numbers");
        for (size_t i = 0; i < 3; ++i) word.colour[i] = c[i].get<float>();
        word.x = w.at("x").get<float>();
        out.push_back(std::move(word));
    }
    return out;
}

// The "boosts" key is required but may hold an empty list. An unknown name throws, so a misspelt
// boost can't silently count as unavailable.
BoostAvailability boostsOf(const json& range) {
    BoostAvailability b;
    for (const json& name : range.at("boosts")) {
        const std::string n = name.get<std::string>();
        if (n == "mega") b.mega = true;
        else if (n == "sniper") b.sniper = true;
        else if (n == "swing") b.swing = true;
        else if (n == "undo") b.undo = true;
        else throw std::runtime_error("unknown boost \"" + n + "\"");
    }
    // "tokens" may be left out, which means that boosts cost nothing.
    b.usesTokens = range.value("tokens", false);
    return b;
}

NextOfCup nextOf(const std::string& s) {
    if (s == "cup") return NextOfCup::Cup;
    if (s == "season") return NextOfCup::Season;
    if (s == "none") return NextOfCup::None;
    throw std::runtime_error("unknown next \"" + s + "\" of a cup");
}

}  // namespace

HoleRules HoleRules::load(const std::filesystem::path& coursesDir) {
    const auto file = coursesDir / "hole_rules.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file.string());
}

HoleRules HoleRules::parse(const std::string& text, const std::string& fileName) {
    HoleRules r;
    try {
        const json j = json::parse(text);
        const json& f = j.at("courseFrame");
        r.frame_ = {f.at("width").get<float>(), f.at("height").get<float>(), f.at("x").get<float>(), f.at("y").get<float>()};
        const json& b = j.at("tutorialButton");
        r.tutorialButton_ = {b.at("x").get<float>(), b.at("y").get<float>()};
        // Read before the holes because a tutorial row may give the string "closing" instead of
        // its own word list, and then receives a copy of these words.
        const auto closing = wordsOf(j.at("closingWords"));

        // The hole at which the next range has to start.
        int nextFrom = 1;
        for (const json& h : j.at("holes")) {
            HoleRange range;
            range.from = h.at("from").get<int>();
            if (h.contains("to")) range.to = h.at("to").get<int>();
            // The ranges follow each other without gaps, so every hole has exactly one.
            if (range.from != nextFrom || (range.to && *range.to < range.from) || (!r.holes_.empty() && !r.holes_.back().to))
                throw std::runtime_error("hole ranges must follow each other from hole 1 (at hole " +
                                         std::to_string(range.from) + ")");
            // Ranges 1 to 2, 3 to 3 and 4 onwards take nextFrom from 1 to 3 to 4. An open-ended
            // range leaves it unchanged, so the check above also looks at the previous range's end
            // to refuse anything listed after an open one.
            nextFrom = range.to ? *range.to + 1 : nextFrom;
            range.boosts = boostsOf(h);
            if (h.contains("tutorial")) {
                Tutorial t;
                for (const json& p : h["tutorial"].at("pictures"))
                    t.pictures.push_back({p.at("file").get<std::string>(), p.at("y").get<float>()});
                for (const json& row : h["tutorial"].at("rows")) {
                    const json& w = row.at("words");
                    t.rows.push_back({row.at("y").get<float>(), w.is_string() && w == "closing" ? closing : wordsOf(w)});
                }
                range.tutorial = std::move(t);
            }
            r.holes_.push_back(std::move(range));
        }
        // With the checks in the loop, this gives every hole from 1 upwards a range.
        if (r.holes_.empty() || r.holes_.back().to) throw std::runtime_error("the last hole range must be open-ended");

        for (const json& c : j.at("cups")) {
            CupRules cup{c.at("cup").get<int>(), c.at("name").get<std::string>(), c.at("button").get<std::string>(),
                         c.at("title").get<std::string>(), nextOf(c.at("next").get<std::string>())};
            // Keeps cup n at index n - 1, which cup() depends on.
            if (cup.cup != static_cast<int>(r.cups_.size()) + 1)
                throw std::runtime_error("cups must be listed in order from cup 1");
            r.cups_.push_back(std::move(cup));
        }
        if (r.cups_.empty()) throw std::runtime_error("no cups");
    } catch (const std::exception& e) {
        // JSON errors and the faults thrown above all leave as std::runtime_error with the file
        // name in front.
        throw std::runtime_error(fileName + ": " + e.what());
    }
    return r;
}

// Null for holes below 1, and for every hole when no ranges were parsed.
const HoleRules::HoleRange* HoleRules::rangeOf(int hole) const {
    for (const HoleRange& r : holes_)
        if (hole >= r.from && (!r.to || hole <= *r.to)) return &r;
    return nullptr;
}

// Without a range, every boost is off.
BoostAvailability HoleRules::boosts(int hole) const {
    const HoleRange* r = rangeOf(hole);
    return r ? r->boosts : BoostAvailability{};
}

const Tutorial* HoleRules::tutorial(int hole) const {
    const HoleRange* r = rangeOf(hole);
    return r && r->tutorial ? &*r->tutorial : nullptr;
}

const CupRules* HoleRules::cup(int n) const {
    if (n < 1 || n > static_cast<int>(cups_.size())) return nullptr;
    return &cups_[static_cast<size_t>(n) - 1];
}

const CupRules* HoleRules::cupOfButton(const std::string& button) const {
    for (const CupRules& c : cups_)
        if (c.button == button) return &c;
    return nullptr;
}

// A cup marked Cup still leads nowhere when it is the last one listed: with four cups, cup 4 looks
// up cup 5, finds null and gives nothing.
std::optional<int> HoleRules::nextCupOf(int n) const {
    const CupRules* c = cup(n);
    if (c && c->next == NextOfCup::Cup && cup(n + 1)) return n + 1;
    return std::nullopt;
}

}  // namespace tov
