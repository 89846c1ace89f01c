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

inline constexpr float kHillImpulse = 0.01f;          // straight slopes, per frame
inline constexpr float kHillImpulseDiagonal = 0.005f; // each axis, diagonal slopes
inline constexpr float kStripPush = 50;               // units/s added per frame on a strip
inline constexpr float kHelpStripPush = 30;           // a preview ball on a straight strip
inline constexpr float kHelpStripPushDiagonal = 15;   // a preview ball on a diagonal strip, each axis
inline constexpr float kSandDamping = 12;
inline constexpr double kRestCheckMs = 100;

// Timer slots
inline constexpr int kUndoSlotFirst = 1;   // 1..4, 10 ms
inline constexpr int kDrownSlot = 5;       // 601 ms
inline constexpr int kPreviewSlot = 6;     // 500 ms, repeating
inline constexpr int kRestCheckSlot = 7;   // 100 ms
inline constexpr int kHelpWaterSlot = 8;   // 2 ms
inline constexpr int kDrainSlotFirst = 9;  // 9..36
inline constexpr double kDrownMs = 601;
inline constexpr double kCaptureMs = 200;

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

// Course elements
inline constexpr const char* kGameTag = "game";  // the hole's tweens that the end of the hole stops
inline constexpr double kDrainFadeMs = 200;      // a ball fades out in a drain
inline constexpr float kButtonRadius = 6;        // a floor button's sensor
inline constexpr float kButtonScale = 0.5f;
inline constexpr float kGateDensity = 2, kGateFriction = 0.3f, kGateBounce = 0.3f;  // as the course walls
inline constexpr float kBridgeDensity = 2, kBridgeFriction = 0, kBridgeBounce = 0;  // bridges and their water

}  // namespace tov::play
