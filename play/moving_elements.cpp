#include "play/moving_elements.h"

#include <memory>
#include <vector>

#include "courses/element_tables.h"
#include "courses/filters.h"
#include "play/bodies.h"
#include "play/play.h"

namespace tov {

using namespace play;

eng::DisplayRef buildMovingElement(Play& play, const ElementRow& row) {
    const ElementKindInfo& info = kindInfo(row.kind);
    eng::DisplayRef e;
    if (row.kind == ElementKind::Water) {
        auto area = eng::make<eng::RoundedRect>(row.width, row.height);
        area->alpha = 0;
        area->id = "water";
        e = area;
    } else {
        auto image = eng::make<eng::Image>(info.picture, row.width, row.height);
        if (row.kind == ElementKind::Bridge) image->id = "bridge";
        e = image;
    }
    e->x = row.at.x;
    e->y = row.at.y;
    e->rotation = row.turn;
    if (!row.hasBody) return e;

    eng::BodyDef def;
    if (row.kind == ElementKind::Bridge || row.kind == ElementKind::Water) {
        // A sensor over the rectangle, which only the ball sensors meet.
        def.type = row.dynamicBody ? eng::BodyType::Dynamic : eng::BodyType::Static;
        eng::FixtureDef f;
        f.polygon = boxPolygon(row.width, row.height);
        f.filter = toFilter(bridgeFilter);
        f.density = kBridgeDensity;
        f.friction = kBridgeFriction;
        f.bounce = kBridgeBounce;
        f.isSensor = true;
        play.world->addBody(e, def, {f});
    } else {
        // The kind's own shape, whatever size the picture is drawn at.
        def.type = eng::BodyType::Static;
        play.world->addBody(e, def, toFixtures(play.s.courseGeometry->get(info.shape)));
    }
    return e;
}

namespace {

// One motion loop as it runs. Its tweens hold it; it holds no tween, so it goes when its last
// cycle has been cancelled or its elements removed.
class LoopRun : public std::enable_shared_from_this<LoopRun> {
public:
    LoopRun(Play& play, const MotionLoop& def) : play_(play), def_(def) {
        for (const LoopMember& m : def_.members) {
            const size_t slot = static_cast<size_t>(m.position - 1);
            eng::DisplayRef e = slot < play.s.courseElements.size() ? play.s.courseElements[slot] : nullptr;
            elements_.push_back(e);
            turns_.push_back(e ? e->rotation : 0);
        }
    }

    void startCycle() {
        std::vector<eng::DisplayRef> live;
        for (auto& w : elements_) {
            auto e = w.lock();
            if (!e || e->removed()) return;  // once an element is gone its group moves no more
            live.push_back(std::move(e));
        }
        const int cycle = started_++;
        const bool first = cycle == 0;
        const double ms = first && def_.firstMs ? *def_.firstMs : def_.strokeMs;
        for (size_t i = 0; i < def_.members.size(); ++i) {
            const LoopMember& m = def_.members[i];
            eng::TweenDef d;
            d.time = ms;
            d.easing = eng::Easing::Linear;
            if (m.tags == TagRule::All || (m.tags == TagRule::FirstCycle && first)) d.tag = kGameTag;
            if (m.spins) {
                // Each turn is counted from the last cycle's end, so the steps never drift.
                turns_[i] += m.step;
                d.to.rotation = turns_[i];
            } else {
                const Point& to = first ? m.first : cycle % 2 == 1 ? m.near : m.far;
                d.to.x = to.x;
                d.to.y = to.y;
            }
            d.onComplete = [self = shared_from_this(), cycle] { self->cycleEnded(cycle); };
            play_.engine.tweens().to(live[i], d);
        }
    }

private:
    // The first tween of a cycle to end starts the next cycle in the same frame; the rest of that
    // cycle's tweens end in the same frame too. Tweens that the end of the hole cancelled never
    // report, so a cycle whose tweens were all tagged is the last.
    void cycleEnded(int cycle) {
        if (cycle + 1 == started_) startCycle();
    }

    Play& play_;
    MotionLoop def_;
    std::vector<std::weak_ptr<eng::DisplayObject>> elements_;
    std::vector<float> turns_;
    int started_ = 0;
};

}  // namespace

void startMotionLoops(Play& play, const HoleElements& tables) {
    for (const MotionLoop& loop : tables.loops) std::make_shared<LoopRun>(play, loop)->startCycle();
}

}  // namespace tov
