#pragma once
// The seven contact filters of the play scene. Two fixtures touch only when the category of each
// is in the mask of the other.
#include <cstdint>

namespace tov {

struct FilterRecord {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
    bool operator==(const FilterRecord&) const = default;
};

inline constexpr FilterRecord ballFilter{1, 2, 0};      // the ball and the preview balls: walls only
inline constexpr FilterRecord wallFilter{2, 1, 0};      // course walls, gates, moving and bouncy walls
inline constexpr FilterRecord bridgeFilter{4, 16, 0};   // bridges and their moving water
inline constexpr FilterRecord triggerFilter{8, 16, 0};  // hole, field, floor buttons
inline constexpr FilterRecord sensorFilter{16, 44, 0};  // the ball sensor and the preview sensors
inline constexpr FilterRecord areaFilter{32, 16, 0};    // water, sand, hills, strips, drains of a course
inline constexpr FilterRecord inertFilter{64, 0, 0};    // touches nothing

inline constexpr bool filtersTouch(const FilterRecord& a, const FilterRecord& b) {
    return (a.categoryBits & b.maskBits) != 0 && (b.categoryBits & a.maskBits) != 0;
}

}  // namespace tov
