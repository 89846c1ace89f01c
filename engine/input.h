#pragma once
// Touches (the mouse on the desktop), the back key and the app's life events, handed to the
// listeners the scenes attach. A listener may capture a touch: its later phases go to it alone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

using ListenerId = std::uint64_t;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase;
    float x = 0, y = 0;            // content units
    float xStart = 0, yStart = 0;  // where this touch began
    int touchId = 0;
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
    // "back" for Escape and the Android back key; "left", "right", "up", "down", "space", "enter", "p"
    std::string keyName;
    KeyPhase phase;
    bool shift = false;  // held with Shift: the bigger steps
};

enum class SystemEventType { Suspended, Resumed, Exit };

struct SystemEvent {
    SystemEventType type;
};
const char* systemEventName(SystemEventType t);

template <typename Fn>
class ListenerList {
public:
    ListenerId add(Fn fn) {
        items_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void remove(ListenerId id) {
        for (auto& i : items_)
            if (i.id == id) i.fn = nullptr;
    }
    bool contains(ListenerId id) const {
        for (const auto& i : items_)
            if (i.id == id && i.fn) return true;
        return false;
    }
    // Calls every listener attached when the call began; `call` returns true to stop.
    template <typename Call>
    void each(Call call) {
        const size_t n = items_.size();
        for (size_t k = 0; k < n; ++k) {
            if (!items_[k].fn) continue;
            auto fn = items_[k].fn;
            if (call(items_[k].id, fn)) break;
        }
        std::erase_if(items_, [](const auto& i) { return !i.fn; });
    }
    size_t size() const {
        size_t n = 0;
        for (const auto& i : items_) n += i.fn ? 1 : 0;
        return n;
    }

private:
    struct Item {
        ListenerId id;
        Fn fn;
    };
    std::vector<Item> items_;
    ListenerId next_ = 1;
};

using TouchListener = std::function<bool(const TouchEvent&)>;
using KeyListener = std::function<bool(const KeyEvent&)>;
using SystemListener = std::function<void(const SystemEvent&)>;

class Input {
public:
    ListenerId addTouchListener(TouchListener fn) { return touch_.add(std::move(fn)); }
    void removeTouchListener(ListenerId id);
    ListenerId addKeyListener(KeyListener fn) { return key_.add(std::move(fn)); }
    void removeKeyListener(ListenerId id) { key_.remove(id); }
    ListenerId addSystemListener(SystemListener fn) { return system_.add(std::move(fn)); }
    void removeSystemListener(ListenerId id) { system_.remove(id); }
    bool hasTouchListener(ListenerId id) const { return touch_.contains(id); }

    // Later phases of the touch go only to this listener, until released.
    void setFocus(ListenerId listener, int touchId);
    void releaseFocus(int touchId);
    bool hasFocus(int touchId) const;

    void dispatchTouch(const TouchEvent& e);
    // True when a listener handled the key.
    bool dispatchKey(const KeyEvent& e);
    void dispatchSystem(const SystemEvent& e);

private:
    ListenerList<TouchListener> touch_;
    ListenerList<KeyListener> key_;
    ListenerList<SystemListener> system_;
    struct Focus {
        int touchId;
        ListenerId listener;
    };
    std::vector<Focus> focus_;
};

}  // namespace eng
