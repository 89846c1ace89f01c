/*
 * Recounts the star totals from zero on each call, so repeated calls never add twice, and then
 * marks at most one newly completed cup.
 */
#include "play/progress.h"

#include "app/record.h"

namespace tov {

std::optional<int> updateProgress(Record& state, const std::function<void(int)>& unlock) {
    state.season1Total = 0;
    state.season2Total = 0;
    for (int c = 0; c < 8; ++c) state.cups[c] = 0;
    for (int h = 1; h <= 108; ++h) {
        const int stars = state.hole(h).stars;
        (h <= 72 ? state.season1Total : state.season2Total) += stars;
        // Holes 1 to 18 give index 0 and holes 91 to 108 give index 5.
        state.cups[(h - 1) / 18] += stars;
    }
    for (int n = 1; n <= 12; ++n) {
        if (state.cups[n - 1] == 54 && !state.achievements[n - 1]) {
            if (unlock) unlock(n);
            state.achievements[n - 1] = true;
            return n;
        }
    }
    return std::nullopt;
}

}  // namespace tov
