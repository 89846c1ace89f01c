/*
 * Moves display objects' properties over time by blending from a captured start to a target value
 * with an easing factor. update advances the unpaused entries by the time since the previous
 * update, drops those whose target is gone, and erases finished or cancelled ones at the end.
 * Cancelling only sets a flag, so a completion call can cancel tweens while the loop runs.
 */
#include "engine/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"

namespace eng {

float ease(Easing e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return t * (2 - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump.
        case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::OutBack: {
            const float s = 1.70158f, u = t - 1;
            // Overshoots before settling: t = 0.5 gives about 1.088.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Easing::OutElastic:
            // At t = 1 the formula would give about 1.0005, so the ends are returned exactly.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * (2 * 3.14159265f) / 0.3f) + 1;
    }
    return t;
}

TweenId Tweens::to(const std::shared_ptr<DisplayObject>& target, TweenDef def) {
    const TweenId id = next_++;
    Entry e;
    e.id = id;
    e.target = target;
    e.def = std::move(def);
    e.bornAt = now_;
    entries_.push_back(std::move(e));
    return id;
}

void Tweens::cancel(TweenId id) {
    for (auto& e : entries_)
        if (e.id == id) e.cancelled = true;
}

void Tweens::cancelAll() {
    for (auto& e : entries_) e.cancelled = true;
}

void Tweens::cancelTag(const std::string& tag) {
    for (auto& e : entries_)
        if (e.def.tag == tag) e.cancelled = true;
}

// Pauses the tweens running now; tweens started while they are paused run as usual.
void Tweens::pauseAll() {
    for (auto& e : entries_) e.paused = true;
}
void Tweens::resumeAll() {
    for (auto& e : entries_) e.paused = false;
}

bool Tweens::running(TweenId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

size_t Tweens::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
}

void Tweens::update(double nowMs) {
    // Measured from the previous update, and last_ moves on even when all tweens are paused, so a
    // pause adds nothing to elapsed on resuming.
    const double dt = nowMs - last_;
    last_ = nowMs;
    now_ = nowMs;
    // Only the tweens that existed when this update began advance now; new ones start next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || e.paused) continue;
        auto target = e.target.lock();
        if (!target || target->removed()) {
            e.cancelled = true;
            continue;
        }
        if (e.bornAt >= nowMs) continue;  // made during this frame: starts with the next one
        e.elapsed += dt;
        if (e.elapsed < e.def.delay) continue;
        // Captured once the delay is over, not at creation, so changes made to the object while
        // the tween waits become its starting point.
        if (!e.from) e.from = Start{target->x, target->y, target->rotation, target->xScale, target->yScale, target->alpha};
        // With delay 100, time 200 and elapsed 150, run is 50 and a linear k is 0.25: x going from
        // 10 to 30 stands at 15.
        const double run = e.elapsed - e.def.delay;
        const bool done = e.def.time <= 0 || run >= e.def.time;
        const float k = done ? 1.0f : ease(e.def.easing, static_cast<float>(run / e.def.time));
        const TweenTo& to = e.def.to;
        const Start& s = *e.from;
        if (to.x) target->x = s.x + (*to.x - s.x) * k;
        if (to.y) target->y = s.y + (*to.y - s.y) * k;
        if (to.rotation) target->rotation = s.rotation + (*to.rotation - s.rotation) * k;
        if (to.xScale) target->xScale = s.xScale + (*to.xScale - s.xScale) * k;
        if (to.yScale) target->yScale = s.yScale + (*to.yScale - s.yScale) * k;
        if (to.alpha) target->alpha = s.alpha + (*to.alpha - s.alpha) * k;
        if (done) {
            // Set before onComplete, so running(id) is already false inside it.
            e.cancelled = true;
            if (e.def.onComplete) {
                auto fn = std::move(e.def.onComplete);
                fn();  // may add tweens: entries_ can reallocate, so `e` is not used after this
            }
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                   entries_.end());
}

}  // namespace eng
