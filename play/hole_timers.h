#pragma once
// The 36 numbered slots that hold every delayed call of a hole, so that leaving the hole can
// cancel all of them.
#include <array>
#include <functional>
#include <optional>

#include "engine/timers.h"
#include "play/constants.h"

namespace tov {

class HoleTimers {
public:
    explicit HoleTimers(eng::Timers& timers) : timers_(timers) {}
    ~HoleTimers() { cancelAll(); }
    HoleTimers(const HoleTimers&) = delete;
    HoleTimers& operator=(const HoleTimers&) = delete;

    // Starts a delayed call in slot 1..36, replacing whatever the slot held. iterations 0 repeats endlessly.
    void start(int slot, double delayMs, std::function<void()> fn, int iterations = 1);
    void cancel(int slot);
    void cancelAll();
    bool pending(int slot) const;

private:
    eng::Timers& timers_;
    std::array<std::optional<eng::TimerId>, play::kTimerSlots + 1> slots_{};
};

}  // namespace tov
