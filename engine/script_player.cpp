/*
 * Plays a parsed script one frame() call at a time. A gesture under way goes first, then a running
 * wait; with neither, the next line is read. An input action ends the call, while a screenshot
 * taken or a `wait 0` lets the following line run in the same frame. at_ is the next line to read,
 * and waitFrames_ and gesture_ carry what lasts longer than a frame. When the lines have run out,
 * the host's end() is called.
 */
#include "engine/script_player.h"

#include <filesystem>

namespace eng {

void ScriptPlayer::advanceGesture() {
    Gesture& g = *gesture_;
    if (g.done < g.steps) {
        ++g.done;
        // Counted up before dividing, so the last move lands on the target. A drag of 4 steps from
        // x = 0 to 100 moves to 25, 50, 75 and 100, one a frame, and is released in the frame
        // after.
        const float t = static_cast<float>(g.done) / g.steps;
        host_.touch(TouchPhase::Moved, g.from.x + (g.to.x - g.from.x) * t, g.from.y + (g.to.y - g.from.y) * t);
        return;
    }
    // Copied out because reset() ends the life of the gesture that g refers to.
    const Vec2 end = g.to;
    gesture_.reset();
    host_.touch(TouchPhase::Ended, end.x, end.y);
}

void ScriptPlayer::frame() {
    if (gesture_) {
        advanceGesture();
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    while (at_ < lines_.size()) {
        const ScriptLine& l = lines_[at_++];
        const auto& n = l.numbers;
        switch (l.action) {
            case ScriptAction::Wait:
                waitFrames_ = static_cast<int>(n[0]);
                if (waitFrames_ == 0) continue;
                // The present frame counts as one: `wait 3` leaves 2 here, and the next line runs
                // on the fourth frame.
                --waitFrames_;
                return;
            case ScriptAction::Down: host_.touch(TouchPhase::Began, n[0], n[1]); return;
            case ScriptAction::Move: host_.touch(TouchPhase::Moved, n[0], n[1]); return;
            case ScriptAction::Up: host_.touch(TouchPhase::Ended, n[0], n[1]); return;
            case ScriptAction::Tap: {
                const float x = n[0], y = n[1];
                host_.touch(TouchPhase::Began, x, y);
                // With no steps, the next frame() goes straight to the release.
                gesture_ = Gesture{{x, y}, {x, y}, 0, 0};
                return;
            }
            case ScriptAction::Drag: {
                host_.touch(TouchPhase::Began, n[0], n[1]);
                gesture_ = Gesture{{n[0], n[1]}, {n[2], n[3]}, static_cast<int>(n[4]), 0};
                return;
            }
            case ScriptAction::Key: host_.key(l.word); return;
            case ScriptAction::Alert:
                // An alert line uses up its frame whether or not the button was there.
                if (!host_.answerAlert(static_cast<int>(n[0]))) {
                    host_.console("script line " + std::to_string(l.lineNumber) + ": no open alert has button " +
                                  std::to_string(static_cast<int>(n[0])));
                    host_.fail();
                }
                return;
            case ScriptAction::Screenshot: {
                if (!host_.takesScreenshots) {
                    host_.console("script line " + std::to_string(l.lineNumber) + ": screenshot needs --screenshots DIR");
                    host_.fail();
                    return;
                }
                std::string name = l.word;
                // Another extension is kept and added to: "a.jpg" is saved as "a.jpg.png".
                if (std::filesystem::path(name).extension() != ".png") name += ".png";
                // The picture of the frame as it stands, before this frame's input.
                if (!host_.screenshot(name)) host_.console("Screenshot not saved: " + name);
                continue;
            }
            case ScriptAction::Suspend: host_.system(SystemEventType::Suspended); return;
            case ScriptAction::Resume: host_.system(SystemEventType::Resumed); return;
            case ScriptAction::Kill: host_.kill(); return;
        }
    }
    // The script is over: the app receives the exit event and quits.
    if (!gesture_ && waitFrames_ == 0) host_.end();
}

}  // namespace eng
