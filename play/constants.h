#pragma once
// Every tuning number of hole play, under the name the game uses for it.

namespace tov::play {

// Aiming and striking
inline constexpr float kTouchMarginSide = 20;    // from the visible left and right edges
inline constexpr float kTouchMarginTop = 36;
inline constexpr float kTouchMarginBottom = 65;  // the HUD row
inline constexpr float kReleaseMargin = 2;       // from every visible edge
inline constexpr float kDeadZone = 10;           // shortest drag that strikes
inline constexpr float kMaxDrag = 70;
inline constexpr float kStrikeFactor = 10;
inline constexpr float kSwingStrikeFactor = 20;
inline constexpr float kAimDrift = 1;            // ball movement on either axis that cancels an aim
inline constexpr int kMaxStrokes = 7;

// Ball update
inline constexpr float kRestSpeed = 18;          // |vx| + |vy| at which a stroke may end
inline constexpr float kStillSpeed = 0.1f;       // on a hill or strip: start the rest check
inline constexpr float kCaptureSpeed = 200;      // fastest speed at which the ball can drop in

// Bodies
inline constexpr float kBallRadius = 4;
inline constexpr float kSensorRadius = 1;
inline constexpr float kHoleRadius = 2;
inline constexpr float kFieldRadius = 6;
inline constexpr float kBallDamping = 2;
inline constexpr float kBallDensity = 1, kBallFriction = 0.3f, kBallBounce = 0.2f;
inline constexpr float kBallSpriteScale = 0.25f;

// Timer slots
inline constexpr int kTimerSlots = 36;

}  // namespace tov::play
