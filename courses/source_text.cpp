/*
 * Splits text into numbered records of words, gathering continued lines in one buffer until a line
 * ends without a backslash, and converts single words to floats.
 */
#include "courses/source_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tov {

SourceText readSourceText(std::string_view text) {
    SourceText out;
    std::istringstream in{std::string(text)};
    std::string raw, pending;
    int lineNo = 0, startLine = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Comments go first, so a backslash before a '#' still continues the line and one inside
        // the comment doesn't.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        if (pending.empty()) startLine = lineNo;
        const auto last = raw.find_last_not_of(" \t\r");
        if (last != std::string::npos && raw[last] == '\\') {
            // The added space keeps words apart and pending non-empty, so startLine survives a
            // line holding only a backslash.
            pending += raw.substr(0, last) + " ";
            continue;
        }
        pending += raw;
        SourceRecord r{startLine, {}};
        std::istringstream words(pending);
        for (std::string w; words >> w;) r.words.push_back(std::move(w));
        if (!r.words.empty()) out.records.push_back(std::move(r));
        pending.clear();
    }
    if (!pending.empty()) out.danglingContinuation = startLine;
    return out;
}

std::optional<float> sourceNumber(const std::string& word) {
    // strtof consumes nothing of an empty word, which would pass the end test below as 0.
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(word.c_str(), &end);
    // Out of a float's range (either way) is refused as well as what is no number at all.
    if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace tov
