#pragma once
// Delayed calls on the frame clock, with repeat counts (0 repeats without end). A delay of 1 or
// 2 ms completes at the next frame.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

using TimerId = std::uint64_t;

class Timers {
public:
    // Calls fn after delayMs, `iterations` times (0 = endlessly), every delayMs.
    TimerId performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1);
    void cancel(TimerId id);
    void cancelAll();
    bool pending(TimerId id) const;
    size_t count() const;

    void update(double nowMs);
    void setNow(double nowMs) { now_ = nowMs; }

private:
    struct Entry {
        TimerId id;
        double delay;
        double due;
        int remaining;  // 0 = endless
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    TimerId next_ = 1;
    double now_ = 0;
};

}  // namespace eng
