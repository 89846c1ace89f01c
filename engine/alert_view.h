#pragma once
// The alert as the game draws it: a dimmed screen, a panel with the title, the message and a row of
// buttons, on top of everything. It takes every touch while it shows; a touch released on a button
// presses it. Enter presses the first button, Escape the last (the one that cancels).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input.h"

namespace eng {

class AlertView {
public:
    // `measure` gives a text's width in content units in the view's font.
    using Measure = std::function<float(float size, const std::string& text)>;
    using Answer = std::function<void(int button)>;

    AlertView(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              const std::string& font, const Measure& measure, Answer onAnswer);

    const std::shared_ptr<Group>& view() const { return view_; }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    // The panel's size in content units (centred on the content area).
    float panelWidth() const { return panelWidth_; }
    float panelHeight() const { return panelHeight_; }

    void touch(TouchPhase phase, Vec2 at);
    // True when the key belongs to the view ("enter" and "back" answer it).
    bool key(const std::string& name, KeyPhase phase);

private:
    std::shared_ptr<Group> view_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::weak_ptr<Button> held_;
    Answer onAnswer_;
    float panelWidth_ = 0, panelHeight_ = 0;
};

}  // namespace eng
