#pragma once
// Tweens of position, turn, scale and opacity on the frame clock, with delay, easing, tag and a
// completion call. The list may change while it is updated (a completion that starts the next tween).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DisplayObject;
using TweenId = std::uint64_t;

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutElastic };
float ease(Easing e, float t);

struct TweenTo {
    std::optional<float> x, y, rotation, xScale, yScale, alpha;
};

struct TweenDef {
    TweenTo to;
    double time = 500;  // ms
    double delay = 0;   // ms
    Easing easing = Easing::Linear;
    std::string tag;
    std::function<void()> onComplete;
};

class Tweens {
public:
    TweenId to(const std::shared_ptr<DisplayObject>& target, TweenDef def);
    void cancel(TweenId id);
    void cancelAll();
    void cancelTag(const std::string& tag);
    // Pause and resume the tweens that exist now.
    void pauseAll();
    void resumeAll();
    bool running(TweenId id) const;
    size_t count() const;

    void update(double nowMs);
    void setNow(double nowMs) { now_ = nowMs; }

private:
    struct Start {
        float x, y, rotation, xScale, yScale, alpha;
    };
    struct Entry {
        TweenId id;
        std::weak_ptr<DisplayObject> target;
        TweenDef def;
        double bornAt = 0;
        double elapsed = 0;  // ms since creation, paused time excluded
        std::optional<Start> from;
        bool cancelled = false;
        bool paused = false;
    };
    std::vector<Entry> entries_;
    TweenId next_ = 1;
    double now_ = 0, last_ = 0;
};

}  // namespace eng
