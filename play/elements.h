#pragma once
// The course elements of a hole and where the contact rules hand over to them: floor buttons
// open their gates, drains carry a ball to a pipe exit. Their tables live in courses/elements.
#include <string>

namespace tov {

class Play;
struct BallSensor;
struct HoleElements;

// Builds the hole's elements in list order into courseElements (picture, pose, body, layer) and
// starts their motion loops. Runs after the start marker and the hole are made.
void buildElements(Play& play);
// The player's ball rolled onto floor button "button1".."button4".
void pressFloorButton(Play& play, const std::string& buttonId);
// A ball's sensor met drain "levelDrain1".."levelDrain4" of the current hole.
void enterDrain(Play& play, BallSensor& sensor, const std::string& drainId);
// Undo: closes again the gates that floor buttons opened during the stroke being taken back.
void closeGates(Play& play);

// The element tables of the hole being played, or nothing for a hole without elements.
const HoleElements* holeElements(const Play& play);

}  // namespace tov
