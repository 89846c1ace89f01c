#pragma once
// What the course tools' command lines share.
#include <charconv>
#include <stdexcept>
#include <string>

namespace tov::solver {

// A whole-number option's value, refused whole when it is anything else ("3x", "", "1e3").
inline int wholeNumberOption(const std::string& s, const std::string& option) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        throw std::invalid_argument(option + " takes a whole number, not '" + s + "'");
    return v;
}

}  // namespace tov::solver
