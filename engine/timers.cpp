/*
 * Keeps delayed calls in one list and fires the due ones from update, which also moves the clock
 * that new delays count from. Cancelling only marks an entry; update erases marked ones after its
 * firing loop, so a callback can cancel without shifting the list.
 */
#include "engine/timers.h"

#include <algorithm>

namespace eng {

TimerId Timers::performWithDelay(double delayMs, std::function<void()> fn, int iterations) {
    const TimerId id = next_++;
    // A negative count becomes 0, which repeats without end.
    entries_.push_back({id, std::max(0.0, delayMs), now_ + std::max(0.0, delayMs), std::max(0, iterations),
                        std::move(fn)});
    return id;
}

void Timers::cancel(TimerId id) {
    for (auto& e : entries_)
        if (e.id == id) e.cancelled = true;
}

void Timers::cancelAll() {
    for (auto& e : entries_) e.cancelled = true;
}

bool Timers::pending(TimerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

size_t Timers::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
}

void Timers::update(double nowMs) {
    now_ = nowMs;
    // Fire in order of due time, then of creation; a callback may add or cancel timers.
    for (;;) {
        Entry* next = nullptr;
        for (auto& e : entries_)
            if (!e.cancelled && e.due <= nowMs + 1e-9 && (!next || e.due < next->due)) next = &e;
        if (!next) break;
        const TimerId id = next->id;
        // Copied, and the entry settled before the call: fn may add a timer, which can reallocate
        // entries_ and leave `next` dangling.
        auto fn = next->fn;
        if (next->remaining == 1) next->cancelled = true;
        else {
            // With delay 10 and due 100, an update at 135 fires once and sets due to 135.000001;
            // missed calls are dropped.
            if (next->remaining > 1) --next->remaining;
            // A repeating call comes back one delay later, never twice in one frame.
            next->due = std::max(next->due + next->delay, nowMs + 1e-6);
        }
        fn();
        (void)id;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                   entries_.end());
}

}  // namespace eng
