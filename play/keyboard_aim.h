#pragma once
// Playing with the keys: left and right turn the aim, up and down change the power, Space or Enter
// strikes, P presses the pause button. The aim is the same line and circle as a drag and strikes by
// the same rule; it starts towards the cup, at half the longest drag.
#include <optional>

#include "engine/input.h"

namespace tov {

class Play;

class KeyboardAim {
public:
    static constexpr float kTurnStep = 1, kBigTurnStep = 10;  // degrees, with Shift the big ones
    static constexpr float kPowerStep = 1, kBigPowerStep = 5; // units of drag
    static constexpr float kStartPower = 35;

    explicit KeyboardAim(Play& play) : play_(play) {}
    // True when the key is one of the play keys (it is then taken, whether or not it did anything).
    bool onKey(const eng::KeyEvent& e);

    bool aiming() const { return aiming_; }
    float angle() const { return angle_; }  // degrees, 0 along +x, clockwise on screen (y down)
    float power() const { return power_; }

private:
    bool start();
    void show();
    void pressPause();

    Play& play_;
    bool aiming_ = false;
    float angle_ = 0, power_ = kStartPower;
};

}  // namespace tov
