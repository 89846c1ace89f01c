#pragma once
// Star totals per cup and season, and the achievement of a three-starred cup.
#include <functional>
#include <optional>

namespace tov {

struct Record;

// Rebuilds season1Total, season2Total and cup1..cup8 from the holes' stars and awards at most one
// achievement: the first cup with all 54 stars whose achievement is not yet earned. `unlock` is
// asked to report it to the game services (when the player is signed in). Returns its number.
std::optional<int> updateProgress(Record& state, const std::function<void(int)>& unlock = {});

}  // namespace tov
