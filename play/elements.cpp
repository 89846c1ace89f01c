#include "play/elements.h"

#include "play/play.h"

namespace tov {

// Floor buttons and drains are placed by the element catalogues; on a hole without them no
// contact can reach these.
void pressFloorButton(Play& play, const std::string& buttonId) {
    play.engine.trace("buttonPressed", {{"button", buttonId}});
}

void enterDrain(Play& play, BallSensor& sensor, const std::string& drainId) {
    play.engine.trace("drainEntered", {{"drain", drainId}, {"sensor", sensor.id}});
}

}  // namespace tov
