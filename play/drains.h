#pragma once
// Drains and pipe exits. A ball that rolls into a drain stops, fades out, waits (the player's ball
// only) and comes out of the drain's pipe with a push that grows with the speed it came in at.
// Preview balls take the same way without the wait, so the aim preview shows the path through the
// pipe.

namespace tov {

class Play;
struct BallSensor;
struct DrainRow;

// The ball of this sensor (the player's or a preview ball) goes into the drain.
void takeDrain(Play& play, BallSensor& sensor, const DrainRow& drain);

}  // namespace tov
