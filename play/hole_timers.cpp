/*
 * Keeps at most one delayed call per numbered slot: a start cancels the slot's previous call
 * first, and the stored id serves later cancels and pending checks.
 */
#include "play/hole_timers.h"

#include <stdexcept>

namespace tov {

namespace {
void checkSlot(int slot) {
    if (slot < 1 || slot > play::kTimerSlots) throw std::out_of_range("timer slots run from 1 to 36");
}
}  // namespace

void HoleTimers::start(int slot, double delayMs, std::function<void()> fn, int iterations) {
    checkSlot(slot);
    cancel(slot);
    const bool once = iterations == 1;
    slots_[slot] = timers_.performWithDelay(
        delayMs,
        [this, slot, once, fn = std::move(fn)] {
            // Cleared before fn runs, so that fn may start a new call in this same slot; clearing
            // afterwards would lose the new call's id.
            if (once) slots_[slot].reset();  // the slot is free again once its call has run
            fn();
        },
        iterations);
}

void HoleTimers::cancel(int slot) {
    checkSlot(slot);
    if (slots_[slot]) timers_.cancel(*slots_[slot]);
    slots_[slot].reset();
}

void HoleTimers::cancelAll() {
    for (int s = 1; s <= play::kTimerSlots; ++s) cancel(s);
}

bool HoleTimers::pending(int slot) const {
    checkSlot(slot);
    return slots_[slot] && timers_.pending(*slots_[slot]);
}

}  // namespace tov
