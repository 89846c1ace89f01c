/*
 * Keeps at most one alert on the stage and routes its answer to the caller's callback. Touches and
 * keys handled by the view come back through the lambda given in show(), so they end in answer()
 * just like a direct call.
 */
#include "engine/alerts.h"

namespace eng {

void Alerts::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  std::function<void(int)> onButton) {
    if (view_) view_->view()->removeSelf();
    title_ = title;
    buttons_ = static_cast<int>(buttons.size());
    onButton_ = std::move(onButton);
    view_ = std::make_unique<AlertView>(
        title, message, buttons, font_, [this](float size, const std::string& t) { return width_(font_, size, t); },
        [this](int n) { answer(n); });
    stage_.insert(view_->view());
}

const std::string& Alerts::title() const {
    static const std::string none;
    return view_ ? title_ : none;
}

bool Alerts::answer(int n) {
    if (!view_ || n < 1 || n > buttons_) return false;
    // Callback and view are moved out before fn runs, so fn can call show() to open another alert
    // without this one closing it.
    auto fn = std::move(onButton_);
    onButton_ = nullptr;
    // The view goes after the answer is taken from it: this may run inside its own button press.
    std::unique_ptr<AlertView> closing = std::move(view_);
    closing->view()->removeSelf();
    if (fn) fn(n);
    return true;
}

void Alerts::keepOnTop() {
    if (view_ && stage_.children().back() != view_->view()) view_->view()->toFront();
}

}  // namespace eng
