#pragma once
// Where the contact rules hand over to the course elements: floor buttons open their gates, and
// drains carry a ball to a pipe exit. Their catalogues live with the elements.
#include <string>

namespace tov {

class Play;
struct BallSensor;

// The player's ball rolled onto floor button "button1".."button4".
void pressFloorButton(Play& play, const std::string& buttonId);
// A ball's sensor met drain "levelDrain1".."levelDrain4" of the current hole.
void enterDrain(Play& play, BallSensor& sensor, const std::string& drainId);

}  // namespace tov
