/*
 * Keeps pieces at the edges of the visible screen by shifting them, not by placing them anew, so
 * movement of their own survives a resize. Covering pieces are the exception: place stretches and
 * centres them afresh. Pieces are held weakly, and follow drops the dead and removed ones.
 */
#include "engine/edge_pins.h"

#include <algorithm>

namespace eng {

void EdgePins::pin(const DisplayRef& piece, EdgeX x, EdgeY y) {
    if (!piece) return;
    for (Pin& p : pins_)
        if (p.piece.lock() == piece) {
            p.x = x;
            p.y = y;
            p.coverHeight = 0;
            return;
        }
    pins_.push_back({piece, x, y});
}

void EdgePins::place(DisplayObject& piece, float height, const VisibleEdges& edges) {
    const float visible = edges.bottom - edges.top;
    // Never shrinks: 320 units on 400 visible scale to 1.25, on 240 they stay at 1.
    piece.yScale = std::max(1.0f, visible / height);
    piece.y = (edges.top + edges.bottom) / 2;
}

void EdgePins::cover(const DisplayRef& piece, float height, const VisibleEdges& now) {
    if (!piece || height <= 0) return;
    pin(piece, EdgeX::None, EdgeY::None);
    for (Pin& p : pins_)
        if (p.piece.lock() == piece) p.coverHeight = height;
    place(*piece, height, now);
}

void EdgePins::follow(const VisibleEdges& before, const VisibleEdges& after) {
    // Indexed by the enum's values, so the order must match EdgeX; None moves by 0.
    const float dx[] = {0, after.left - before.left, after.right - before.right};
    const float dy[] = {0, after.top - before.top, after.bottom - before.bottom};
    std::erase_if(pins_, [&](Pin& p) {
        auto piece = p.piece.lock();
        // A piece taken off the stage for good is not moved again.
        if (!piece || piece->removed()) return true;
        if (p.coverHeight > 0) {
            place(*piece, p.coverHeight, after);
            return false;
        }
        piece->x += dx[static_cast<int>(p.x)];
        piece->y += dy[static_cast<int>(p.y)];
        return false;
    });
}

}  // namespace eng
