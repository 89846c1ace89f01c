#include "play/keyboard_aim.h"

#include <algorithm>
#include <cmath>

#include "engine/button.h"
#include "play/aiming.h"
#include "play/constants.h"
#include "play/hud.h"
#include "play/play.h"

namespace tov {

namespace {
constexpr float kPi = 3.14159265358979f;
// The keys never draw a too-short aim: the power runs from the dead zone to the longest drag.
constexpr float kLeastPower = play::kDeadZone, kMostPower = play::kMaxDrag;
}  // namespace

bool KeyboardAim::onKey(const eng::KeyEvent& e) {
    const std::string& k = e.keyName;
    const bool turn = k == "left" || k == "right", pace = k == "up" || k == "down";
    const bool hit = k == "space" || k == "enter";
    if (!turn && !pace && !hit && k != "p") return false;
    if (e.phase != eng::KeyPhase::Down) return true;
    if (k == "p") {
        // An aim the keys hold is put down first, as a finger leaves the course to press pause.
        if (aiming_ && play_.s.aimByKeys) {
            endAim(play_);
            enableHudButtons(play_);
        }
        aiming_ = false;
        pressPause();
        return true;
    }
    // A finger's aim, a rolling ball or a menu over the hole: the keys wait.
    HoleState& s = play_.s;
    if (!play_.playHandlersAttached()) return true;
    if (aiming_ && !s.aimActive) aiming_ = false;  // the aim ended under the keys (the ball was pushed)
    if (!aiming_) {
        if (!start()) return true;
        if (hit) return true;  // the first press shows the aim; the next one strikes
    }
    if (turn) angle_ += (k == "left" ? -1 : 1) * (e.shift ? kBigTurnStep : kTurnStep);
    if (pace) power_ = std::clamp(power_ + (k == "up" ? 1 : -1) * (e.shift ? kBigPowerStep : kPowerStep),
                                  kLeastPower, kMostPower);
    angle_ = std::fmod(angle_ + 360.0f, 360.0f);
    if (hit) {
        aiming_ = false;
        strikeHeldAim(play_);
        return true;
    }
    show();
    return true;
}

bool KeyboardAim::start() {
    HoleState& s = play_.s;
    if (!s.ball.body) return false;
    const eng::Vec2 ball = s.ball.body->position();
    if (!beginHeldAim(play_, ball)) return false;
    aiming_ = true;
    power_ = kStartPower;
    angle_ = 0;
    if (s.hole) angle_ = std::atan2(s.hole->y - ball.y, s.hole->x - ball.x) * 180 / kPi;
    // Whole degrees, so that the keys reach every direction they show.
    angle_ = std::fmod(std::round(angle_) + 360.0f, 360.0f);
    show();
    return aiming_;
}

void KeyboardAim::show() {
    const float a = angle_ * kPi / 180;
    if (!moveHeldAim(play_, {power_ * std::cos(a), power_ * std::sin(a)})) aiming_ = false;
}

// P is the pause button (and, while the menu is open, the resume button in its place), pressed as
// the mouse would press it: only while it shows and takes presses.
void KeyboardAim::pressPause() {
    HoleState& s = play_.s;
    for (auto* list : {&s.pauseButtons, &s.hudButtons})
        for (auto& o : *list) {
            auto* b = dynamic_cast<eng::Button*>(o.get());
            if (!b || b->id != "pauseButton" || !b->parent() || !b->isVisible || !b->enabled()) continue;
            b->press();
            return;
        }
}

}  // namespace tov
