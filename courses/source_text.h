#pragma once
// The line syntax shared by course sources and element tables: '#' starts a comment, a line
// ending in '\' goes on on the next one, and a record is the words of its lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

struct SourceRecord {
    int line = 0;  // where the record starts
    std::vector<std::string> words;
};

struct SourceText {
    std::vector<SourceRecord> records;  // blank records are left out
    // The line a continuation starts on when the text ends in the middle of it.
    std::optional<int> danglingContinuation;
};

SourceText readSourceText(std::string_view text);

// A word as a number: the whole word, and a finite value a float holds.
std::optional<float> sourceNumber(const std::string& word);

}  // namespace tov
