#pragma once
// Named scenes shown one at a time with fade transitions. Each scene has create / show / hide /
// destroy; show and hide arrive before (Will) and after (Did) the transition. Scene changes asked
// for inside a callback are carried out at one fixed point of the frame.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"

namespace eng {

class Engine;

enum class Phase { Will, Did };

class Scene {
public:
    virtual ~Scene() = default;
    virtual void create() {}
    virtual void show(Phase) {}
    virtual void hide(Phase) {}
    virtual void destroy() {}

    const std::shared_ptr<Group>& view() const { return view_; }
    const std::string& name() const { return name_; }

private:
    friend class SceneManager;
    std::shared_ptr<Group> view_ = std::make_shared<Group>();
    std::string name_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
public:
    using ShownHook = std::function<void(const std::string&)>;
    explicit SceneManager(Group& stage) : stage_(stage) {}
    ~SceneManager();

    void registerScene(const std::string& name, SceneFactory factory);
    // Asks for a change of scene with a fade of the given length (0: at once).
    void gotoScene(const std::string& name, double fadeMs = 0);
    // Destroys every scene that is not the current one.
    void removeHidden();
    // Destroys every scene (the app is ending).
    void removeAll();

    Scene* current() const;
    std::string currentName() const;
    std::vector<std::string> existing() const;
    bool inTransition() const { return transition_.has_value(); }
    void onShown(ShownHook hook) { shown_ = std::move(hook); }

    // Applies pending changes and advances a running fade.
    void update(double nowMs);

private:
    struct Request {
        std::string name;
        double fadeMs;
    };
    struct Transition {
        Scene* from;
        Scene* to;
        double start, length;
    };
    void begin(const Request& r, double nowMs);
    void finish();
    Scene* find(const std::string& name) const;

    Group& stage_;
    std::map<std::string, SceneFactory> factories_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* current_ = nullptr;
    std::vector<Request> requests_;
    std::optional<Transition> transition_;
    ShownHook shown_;
};

}  // namespace eng
