/*
 * Lays out an alert as a group of shapes, texts and buttons sized from measured text, and turns
 * input into a button number. The constructor does the whole layout once. After that, touch()
 * follows one held button from press to release, while key() needs no such state. Both report a
 * 1-based number through the same callback, which may destroy the view, so neither uses a member
 * after calling it.
 */
#include "engine/alert_view.h"

#include <algorithm>
#include <sstream>

namespace eng {

namespace {

// The game's palette: the night-blue panels of the menus, white lettering, the play button's green
// for the first choice and a slate for the others.
const Color kPanelTop{0.14f, 0.2f, 0.32f, 1}, kPanelBottom{0.08f, 0.12f, 0.2f, 1};
const Color kBorder{0.96f, 0.97f, 1, 1}, kTitle{1, 0.84f, 0.2f, 1}, kWords{1, 1, 1, 1};
const Color kFirstTop{0.36f, 0.78f, 0.3f, 1}, kFirstBottom{0.2f, 0.56f, 0.18f, 1};
const Color kOtherTop{0.42f, 0.48f, 0.58f, 1}, kOtherBottom{0.28f, 0.33f, 0.42f, 1};

constexpr float kTitleSize = 26, kMessageSize = 16, kButtonSize = 18;
constexpr float kMargin = 18;            // from the panel's edges to any text
constexpr float kButtonHeight = 30, kButtonGap = 14, kMinButtonWidth = 84;
constexpr float kMinPanelWidth = 220, kMaxPanelWidth = 400;

std::shared_ptr<Text> words(const std::string& s, const std::string& font, float size, float y, Color c) {
    auto t = make<Text>(s, font, size);
    t->y = y;
    t->color = c;
    return t;
}

// The message broken into lines that fit `width`.
std::vector<std::string> wrap(const std::string& message, float width, float size, const AlertView::Measure& measure) {
    // Words are added greedily and the whole line is measured each time: with a width of 100, "aa
    // bb" at 90 stays together, and if "aa bb cc" gives 130, "cc" starts the next line. An empty
    // line accepts any word, so one wider than the limit still gets a line. Line breaks in the
    // message count as spaces, and a blank message gives no lines.
    std::vector<std::string> lines;
    std::istringstream in(message);
    std::string line;
    for (std::string w; in >> w;) {
        const std::string longer = line.empty() ? w : line + " " + w;
        if (!line.empty() && measure(size, longer) > width) {
            lines.push_back(line);
            line = w;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::shared_ptr<Button> faceButton(int n, const std::string& label, const std::string& font, float width, bool first) {
    auto b = std::make_shared<Button>("alertButton" + std::to_string(n), "", "", width, kButtonHeight, nullptr);
    // Button's constructor inserts two images; they are cleared so that only the drawn face is
    // left. Its press callback is null because touch() answers through onAnswer_ instead.
    b->clear();
    auto face = make<RoundedRect>(width, kButtonHeight, 7.0f);
    face->fill.color = first ? kFirstTop : kOtherTop;
    face->fill.gradientTo = first ? kFirstBottom : kOtherBottom;
    face->stroke = kBorder;
    face->strokeWidth = 1.5f;
    b->insert(face);
    b->insert(words(label, font, kButtonSize, 1, kWords));
    return b;
}

}  // namespace

AlertView::AlertView(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                     const std::string& font, const Measure& measure, Answer onAnswer)
    : view_(make<Group>()), onAnswer_(std::move(onAnswer)) {
    view_->id = "alertView";
    view_->x = 240;
    view_->y = 160;

    // Buttons share one width: the widest label with room on both sides.
    float buttonWidth = kMinButtonWidth;
    for (const auto& b : buttons) buttonWidth = std::max(buttonWidth, measure(kButtonSize, b) + 2 * kMargin);
    const float n = static_cast<float>(buttons.size());
    const float row = n * buttonWidth + std::max(0.0f, n - 1) * kButtonGap;
    // Labels 40 wide need 40 + 36 = 76, raised to 84, so two buttons make a row of 2 * 84 + 14 =
    // 182. If title and message are narrower, 182 + 36 = 218 is raised to 220.
    panelWidth_ = std::clamp(std::max({row, measure(kTitleSize, title), measure(kMessageSize, message)}) + 2 * kMargin,
                             kMinPanelWidth, kMaxPanelWidth);
    // Wrapping needs the final width and the height needs the line count, so these steps can't be
    // swapped.
    const auto lines = wrap(message, panelWidth_ - 2 * kMargin, kMessageSize, measure);
    const float lineHeight = kMessageSize * 1.15f;
    panelHeight_ = kMargin + kTitleSize + 8 + lineHeight * static_cast<float>(lines.size()) + 14 + kButtonHeight + kMargin;

    // The whole screen darkens, whatever its aspect; nothing under it can be pressed.
    auto shade = make<RoundedRect>(4000.0f, 4000.0f);
    shade->fill.color = {0, 0, 0, 0.55f};
    view_->insert(shade);

    auto shadow = make<RoundedRect>(panelWidth_, panelHeight_, 12.0f);
    shadow->x = 3;
    shadow->y = 4;
    shadow->fill.color = {0, 0, 0, 0.35f};
    view_->insert(shadow);
    auto panel = make<RoundedRect>(panelWidth_, panelHeight_, 12.0f);
    panel->fill.color = kPanelTop;
    panel->fill.gradientTo = kPanelBottom;
    panel->stroke = kBorder;
    panel->strokeWidth = 2.5f;
    view_->insert(panel);

    // y runs along centres, measured from the panel's middle: each step adds half of the item
    // passed, the gap and half of the next item.
    float y = -panelHeight_ / 2 + kMargin + kTitleSize / 2;
    view_->insert(words(title, font, kTitleSize, y, kTitle));
    y += kTitleSize / 2 + 8 + lineHeight / 2;
    for (const auto& l : lines) {
        view_->insert(words(l, font, kMessageSize, y, kWords));
        y += lineHeight;
    }

    const float buttonY = panelHeight_ / 2 - kMargin - kButtonHeight / 2;
    // The row is centred on 0: two buttons of 84 get their centres at -91 + 42 = -49 and at 49.
    float x = -row / 2 + buttonWidth / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto b = faceButton(static_cast<int>(i) + 1, buttons[i], font, buttonWidth, i == 0);
        b->x = x;
        b->y = buttonY;
        x += buttonWidth + kButtonGap;
        buttons_.push_back(b);
        view_->insert(b);
    }
}

void AlertView::touch(TouchPhase phase, Vec2 at) {
    if (phase == TouchPhase::Began) {
        // A new touch drops any earlier hold, so one that begins off the buttons presses nothing
        // even if it is released on one.
        held_.reset();
        for (auto& b : buttons_)
            if (b->contains(at)) held_ = b;
    }
    auto b = held_.lock();
    if (!b) return;
    const bool inside = b->contains(at);
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    b->setPressedLook(inside && !ends);
    b->xScale = b->yScale = inside && !ends ? 0.94f : 1;  // a held button sinks a little
    if (!ends) return;
    // Cleared before the callback, which may destroy this view; b keeps the button alive
    // meanwhile.
    held_.reset();
    if (phase != TouchPhase::Ended || !inside) return;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == b && onAnswer_) {
            onAnswer_(static_cast<int>(i) + 1);
            return;
        }
}

// With a single button both keys answer 1; with three, "back" answers 3. Without buttons the keys
// are still claimed but answer nothing.
bool AlertView::key(const std::string& name, KeyPhase phase) {
    if (name != "enter" && name != "back") return false;
    // Answered on the key's release, as the scenes take the back key: the release that follows
    // must not reach the screen under the alert.
    if (phase == KeyPhase::Up && !buttons_.empty() && onAnswer_)
        onAnswer_(name == "enter" ? 1 : static_cast<int>(buttons_.size()));
    return true;
}

}  // namespace eng
