/*
 * Builds three tiles side by side, each covering 256 units of width, and returns them without
 * inserting them into a view.
 */
#include "app/background_tiles.h"

namespace tov {

namespace {
constexpr float kTileWidth = 256, kTileHeight = 360;
}  // namespace

std::vector<std::shared_ptr<eng::Image>> makeBackgroundTiles(eng::Engine& engine, const std::string& file) {
    std::vector<std::shared_ptr<eng::Image>> tiles;
    // Positions are centres: 368 + 128 = 496 spans 368..624, and 112 - 128 = -16 spans -144..112.
    for (float centreX : {240.0f, 368.0f + kTileWidth / 2, 112.0f - kTileWidth / 2}) {
        auto tile = eng::make<eng::Image>(file, kTileWidth, kTileHeight);
        tile->x = centreX;
        tile->y = 160;
        engine.edgePins().cover(tile, kTileHeight, engine.visibleEdges());
        tiles.push_back(tile);
    }
    return tiles;
}

}  // namespace tov
