#pragma once
// Aim-preview balls ("help balls") of sniper power: their per-frame treatment and removal.
namespace tov {

class Play;

// Starts the repeating spawner (timer slot 6): a preview ball every 500 ms while the aim lasts.
void startPreviewSpawner(Play& play);
// Sensors onto their balls, capture readiness, and speed strips, slot by slot.
void updatePreviewBalls(Play& play);
// The hill push of each preview ball by its own counters.
void pushPreviewBallsDownhill(Play& play);
// Removes the preview ball of a slot 1..5 (its sensor, pull joint and ball); an empty slot is left as it is.
void removeHelpBall(Play& play, int slot);
void removeAllHelpBalls(Play& play);
// Removes every preview ball that has touched water since the last call (without mega power).
void sinkHelpBallsInWater(Play& play);

}  // namespace tov
