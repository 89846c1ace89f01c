/*
 * Queues scene changes and carries them out in update(), so a callback can ask for a change
 * without one starting inside another. gotoScene() adds a request; update() takes requests in
 * order, begin() builds or reuses the scene and starts the fade, and finish() ends it. A scene
 * that has been left stays in scenes_, hidden but whole, so going back to it does not call
 * create() again. scenes_ owns the scenes; current_ and the transition hold plain pointers to
 * them.
 */
#include "engine/scenes.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

SceneManager::~SceneManager() { removeAll(); }

void SceneManager::removeAll() {
    transition_.reset();
    requests_.clear();
    current_ = nullptr;
    // The list is emptied first, so a destroy() that looks at the manager finds no scenes and no
    // current one.
    auto all = std::move(scenes_);
    scenes_.clear();
    for (auto& s : all) {
        s->destroy();
        s->view_->removeSelf();
        s->view_->clear();
    }
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) { factories_[name] = std::move(factory); }

void SceneManager::gotoScene(const std::string& name, double fadeMs) {
    if (!factories_.count(name)) throw std::invalid_argument("no scene named " + name);
    requests_.push_back({name, fadeMs});
}

Scene* SceneManager::find(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::current() const { return current_; }
std::string SceneManager::currentName() const { return current_ ? current_->name_ : std::string(); }

std::vector<std::string> SceneManager::existing() const {
    std::vector<std::string> names;
    for (const auto& s : scenes_) names.push_back(s->name_);
    return names;
}

void SceneManager::removeHidden() {
    std::vector<std::unique_ptr<Scene>> keep, drop;
    for (auto& s : scenes_) {
        const bool inUse = s.get() == current_ || (transition_ && (s.get() == transition_->to));
        (inUse ? keep : drop).push_back(std::move(s));
    }
    // The kept list is back in place before destroy() runs. A scene dropped here is built afresh
    // by its factory when next asked for.
    scenes_ = std::move(keep);
    for (auto& s : drop) {
        s->destroy();
        s->view_->removeSelf();
        s->view_->clear();
    }
}

void SceneManager::begin(const Request& r, double nowMs) {
    Scene* from = current_;
    Scene* to = find(r.name);
    if (!to) {
        auto scene = factories_.at(r.name)();
        scene->name_ = r.name;
        to = scene.get();
        scenes_.push_back(std::move(scene));
        stage_.insert(to->view_);
        to->view_->isVisible = false;
        to->create();
    } else {
        to->view_->toFront();
    }
    // Going to the scene already current ends here: no show or hide, no fade, and the request is
    // used up.
    if (from == to) return;
    if (from) from->hide(Phase::Will);
    to->view_->isVisible = true;
    to->view_->alpha = r.fadeMs > 0 && from ? 0 : 1;
    current_ = to;
    to->show(Phase::Will);
    transition_ = Transition{from, to, nowMs, r.fadeMs};
    // update() divides by the fade length, so a change without a fade has to end here.
    if (r.fadeMs <= 0) finish();
}

void SceneManager::finish() {
    Transition t = *transition_;
    // Cleared before the callbacks run, so they see no transition; a change they ask for is queued
    // and picked up by the loop in update().
    transition_.reset();
    if (t.from) {
        t.from->view_->isVisible = false;
        t.from->view_->alpha = 1;
        t.from->hide(Phase::Did);
    }
    t.to->view_->alpha = 1;
    t.to->show(Phase::Did);
    if (shown_) shown_(t.to->name_);
}

void SceneManager::update(double nowMs) {
    // One change at a time: a change asked for during a fade waits for its end.
    for (int guard = 0; guard < 8; ++guard) {
        if (transition_) {
            Transition& t = *transition_;
            // With a 400 ms fade, 100 ms in gives k = 0.25: the old scene at alpha 0.5, the new
            // one at 0. At 300 ms the old one is at 0 and the new one at 0.5.
            const double k = (nowMs - t.start) / t.length;
            if (k < 1) {
                // The old scene fades out over the first half, the new one in over the second.
                if (t.from) t.from->view_->alpha = static_cast<float>(std::clamp(1 - 2 * k, 0.0, 1.0));
                t.to->view_->alpha = static_cast<float>(std::clamp(2 * k - 1, 0.0, 1.0));
                return;
            }
            finish();
        }
        if (requests_.empty()) return;
        Request r = requests_.front();
        requests_.erase(requests_.begin());
        begin(r, nowMs);
    }
}

}  // namespace eng
