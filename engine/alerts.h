#pragma once
// The game's own alert: one at a time, drawn on top of everything, answered by one of its buttons.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/alert_view.h"
#include "engine/display.h"
#include "engine/input.h"

namespace eng {

class Alerts {
public:
    using TextWidth = std::function<float(const std::string& font, float size, const std::string& text)>;
    Alerts(Group& stage, std::string font, TextWidth width)
        : stage_(stage), font_(std::move(font)), width_(std::move(width)) {}

    // Replaces the open alert, if any, without answering it.
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> onButton);
    bool open() const { return view_ != nullptr; }
    const std::string& title() const;
    // Presses button n (from 1) of the open alert. False if none is open or n is out of range.
    bool answer(int n);
    const AlertView* view() const { return view_.get(); }

    // While it is open every touch and key goes to it.
    void touch(TouchPhase phase, Vec2 at) { view_->touch(phase, at); }
    void key(const std::string& name, KeyPhase phase) { view_->key(name, phase); }
    // Whatever a scene put on the stage since, the open alert stays on top.
    void keepOnTop();

private:
    Group& stage_;
    std::string font_;
    TextWidth width_;
    std::string title_;
    int buttons_ = 0;
    std::function<void(int)> onButton_;
    std::unique_ptr<AlertView> view_;
};

}  // namespace eng
