#pragma once
// Display objects placed from the visible screen's edges, kept there when the window changes size:
// a piece pinned to the right edge moves by as much as that edge moves, one pinned to no edge on an
// axis stays where the content area puts it.
#include <memory>
#include <vector>

#include "engine/display.h"

namespace eng {

enum class EdgeX { None, Left, Right };
enum class EdgeY { None, Top, Bottom };

// The visible screen's edges in content units.
struct VisibleEdges {
    float left = 0, top = 0, right = 480, bottom = 320;
};

class EdgePins {
public:
    // Pins `piece`; pinning it again replaces its edges. Removed pieces drop out by themselves.
    void pin(const DisplayRef& piece, EdgeX x, EdgeY y);
    // Keeps a backdrop piece `height` units tall (at scale 1) covering the visible screen from top to
    // bottom, stretched where the screen is taller: placed now, and again at every change.
    void cover(const DisplayRef& piece, float height, const VisibleEdges& now);
    // Moves every pinned piece by the change of its edges.
    void follow(const VisibleEdges& before, const VisibleEdges& after);
    size_t size() const { return pins_.size(); }

private:
    struct Pin {
        std::weak_ptr<DisplayObject> piece;
        EdgeX x;
        EdgeY y;
        float coverHeight = 0;  // > 0: a backdrop that covers the visible height
    };
    static void place(DisplayObject& piece, float height, const VisibleEdges& edges);
    std::vector<Pin> pins_;
};

}  // namespace eng
