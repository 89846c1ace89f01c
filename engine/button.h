#pragma once
// A button: an id, a normal and a pressed image and an enabled state. A touch that begins on an
// enabled button belongs to it; releasing inside presses it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

namespace eng {

class Button : public Group {
public:
    using Press = std::function<void(Button&)>;
    // Images at their source size; `scale` is the size they are shown at (0.5: half size).
    Button(std::string id, const std::string& normal, const std::string& pressed, float width, float height,
           Press onPress);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isPressedLook() const { return pressedLook_; }
    void setPressedLook(bool on);
    // Inside the button's box, in stage coordinates.
    bool contains(Vec2 stagePoint) const;
    void press() {
        if (onPress_) {
            auto fn = onPress_;
            fn(*this);
        }
    }
    float width() const { return width_; }
    float height() const { return height_; }

private:
    std::shared_ptr<Image> normal_, pressed_;
    float width_, height_;
    Press onPress_;
    bool enabled_ = true;
    bool pressedLook_ = false;
};

// Every button that shows, bottom to top.
std::vector<std::shared_ptr<Button>> visibleButtons(const std::shared_ptr<Group>& root);

// The topmost visible button under a stage point (disabled ones count: they swallow the touch).
std::shared_ptr<Button> buttonAt(const std::shared_ptr<Group>& root, Vec2 stagePoint);

}  // namespace eng
