#pragma once
// The tiled background behind the menus and every hole.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace tov {

// Three tiles of a background picture, pinned to cover the screen from top to bottom: one centred,
// one from x = 368 and one up to x = 112, so that together they cover x -144..624 and screens
// wider than 480 stay covered.
std::vector<std::shared_ptr<eng::Image>> makeBackgroundTiles(eng::Engine& engine, const std::string& file);

}  // namespace tov
