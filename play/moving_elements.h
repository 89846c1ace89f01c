#pragma once
// Walls, blocks, bridges with their water, and drain pipes: their pictures and bodies, and the
// motion loops that move them. A loop runs cycles of linear tweens, each cycle started by the end
// of the one before: a shuttle sends its members to their far poses and back to their near poses
// in turn, a spin turns each member by its step.
#include "engine/display.h"

namespace tov {

class Play;
struct ElementRow;
struct HoleElements;

// The picture and body of a wall, block, bridge, water area or drain pipe at its build pose.
eng::DisplayRef buildMovingElement(Play& play, const ElementRow& row);
// Starts every motion loop of the hole; the elements are in courseElements by then.
void startMotionLoops(Play& play, const HoleElements& tables);

}  // namespace tov
