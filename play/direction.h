#pragma once
// The eight compass directions of hills and speed strips, and per-direction values. A course
// names them in its fixture ids ("levelHillN", "levelSprintSW"); north is up the screen (-y).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tov {

enum class Direction { N, S, W, E, NE, NW, SE, SW };
inline constexpr std::size_t kDirectionCount = 8;

// Where a direction points, one step on each axis it moves along.
struct Compass {
    int dx, dy;
};
constexpr Compass compassOf(Direction d) {
    constexpr std::array<Compass, kDirectionCount> steps = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};
    return steps[static_cast<std::size_t>(d)];
}
constexpr bool isDiagonal(Direction d) { return compassOf(d).dx != 0 && compassOf(d).dy != 0; }

// The direction a fixture id names after its prefix ("N", "SE", ...), if any.
inline std::optional<Direction> directionNamed(std::string_view name) {
    constexpr std::array<std::string_view, kDirectionCount> names = {"N", "S", "W", "E", "NE", "NW", "SE", "SW"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Direction>(i);
    return std::nullopt;
}

// Where a ball lies on several slopes or strips at once, the first of these orders wins.
inline constexpr std::array<Direction, kDirectionCount> kHillOrder = {Direction::N,  Direction::S,  Direction::W,
                                                                     Direction::E,  Direction::NE, Direction::NW,
                                                                     Direction::SE, Direction::SW};
inline constexpr std::array<Direction, kDirectionCount> kStripOrder = {Direction::E,  Direction::W,  Direction::S,
                                                                      Direction::N,  Direction::NE, Direction::NW,
                                                                      Direction::SE, Direction::SW};

// One value for each direction.
template <typename T>
class PerDirection {
public:
    T& operator[](Direction d) { return values_[static_cast<std::size_t>(d)]; }
    const T& operator[](Direction d) const { return values_[static_cast<std::size_t>(d)]; }
    void clear() { values_.fill(T{}); }
    // The first direction of `order` whose value is set (non-zero), if any.
    std::optional<Direction> first(const std::array<Direction, kDirectionCount>& order) const {
        for (Direction d : order)
            if (values_[static_cast<std::size_t>(d)]) return d;
        return std::nullopt;
    }

private:
    std::array<T, kDirectionCount> values_{};
};

}  // namespace tov
