#pragma once
// The contact rules: what a ball's sensor does with the hole, the field, buttons, sand, water,
// hills, strips, bridges and drains.
#include "engine/physics.h"

namespace tov {

class Play;
struct BallSensor;

// The contact listener of the ball sensor and of every preview-ball sensor.
void ballCollision(Play& play, BallSensor& sensor, const eng::Contact& contact);
// Attaches ballCollision to a sensor's body.
void listenForContacts(Play& play, BallSensor& sensor);

}  // namespace tov
