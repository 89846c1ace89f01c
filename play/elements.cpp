#include "play/elements.h"

#include "play/play.h"

namespace tov {

// The element catalogues are not in yet: holes build no elements, and no contact can reach a
// floor button or a drain.
void buildElements(Play&) {}

void pressFloorButton(Play& play, const std::string& buttonId) {
    play.engine.trace("buttonPressed", {{"button", buttonId}});
}

void enterDrain(Play& play, BallSensor& sensor, const std::string& drainId) {
    play.engine.trace("drainEntered", {{"drain", drainId}, {"sensor", sensor.id}});
}

void closeGates(Play&) {}

}  // namespace tov
