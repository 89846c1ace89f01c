#pragma once
// The shared hole state: everything the parts of the play scene read and change, under the
// names the game uses. A fresh one is made for every hole.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "courses/physics_data.h"
#include "engine/display.h"
#include "engine/physics.h"
#include "play/constants.h"
#include "play/direction.h"
#include "play/hole_timers.h"

namespace tov {

// A radius-1 body that follows a ball and receives its contacts. The counters and flags are a
// preview ball's own; the player's ball keeps them in the hole state.
struct BallSensor {
    std::shared_ptr<eng::Circle> image;
    std::shared_ptr<eng::Body> body;
    std::string id;   // "ballSensor" or "helpBall"
    int number = 0;   // a preview ball's slot 1..5
    bool hasJoint = false;
    bool canCollide = true;
    std::shared_ptr<eng::TouchJoint> touchJoint;
    int sandCounter = 0;
    PerDirection<int> hills;    // hill fixtures of each direction touched now
    PerDirection<bool> strips;  // on a speed strip of each direction
};

struct Ball {
    std::shared_ptr<eng::Sprite> image;
    std::shared_ptr<eng::Body> body;
};

struct HoleState {
    explicit HoleState(eng::Timers& timers) : holeTimers(timers) {}

    int level = 1;  // the hole being played (state.level when the scene was made)

    // --- display layers, bottom to top
    std::shared_ptr<eng::Group> courseLayer, ballLayer, hudLayer, overlayLayer;

    // --- objects
    std::vector<std::shared_ptr<eng::Image>> backgroundTiles;
    std::shared_ptr<eng::Image> courseImage;
    std::shared_ptr<eng::Body> courseBody;
    std::unique_ptr<PhysicsData> courseGeometry;
    std::shared_ptr<eng::Image> startMarker;
    std::shared_ptr<eng::Image> hole;
    std::shared_ptr<eng::Body> holeBody;
    std::shared_ptr<eng::Circle> field;
    std::shared_ptr<eng::Body> fieldBody;
    Ball ball;
    BallSensor ballSensor;
    std::vector<eng::DisplayRef> courseElements;
    std::array<std::optional<Ball>, 5> helpBalls;
    std::array<std::optional<BallSensor>, 5> helpBallSensors;
    std::vector<std::weak_ptr<eng::Sprite>> helpBallsInWater;  // to be removed after the contact callbacks
    std::vector<eng::DisplayRef> hudButtons;
    std::vector<eng::DisplayRef> hudDigits;
    std::vector<eng::DisplayRef> tutorialPanel, pauseOverlay, pauseButtons, holeEndPanel, holeEndButtons;
    std::shared_ptr<eng::Circle> touchMarker, powerCircle, aimTip, tooShortDisc;
    std::shared_ptr<eng::Line> aimLine;
    HoleTimers holeTimers;

    // --- numbers and lists
    int strokeCount = 0;
    float strikeFactor = play::kStrikeFactor;
    std::vector<float> strokeFromX, strokeFromY;  // index n - 1 holds stroke n
    std::optional<float> anchorX, anchorY, aimBallX, aimBallY, dragLength;
    std::optional<eng::Vec2> cappedShot;          // the capped shot vector drawn at the last move
    std::optional<eng::Vec2> restCheckFrom;       // where the ball lay when the slope rest check began
    // Where the last stroke stopped, told to the trace in the next frame: only the physics step after
    // the stop finds what lies under the resting ball, and a ball that stopped on water's edge is lost.
    std::optional<eng::Vec2> restToReport;
    int highScore = 8;
    PerDirection<int> hills;  // hill fixtures of each direction the player's ball touches now
    int sandCounter = 0;
    int waterCounter = 0;
    std::optional<int> drainPickA, drainPickB;

    // --- flags
    bool aimTouchHeld = false;
    bool aimByKeys = false;  // the held aim is the keys': no finger moves or releases it
    bool aimActive = false;
    bool shotInProgress = false;
    bool ballReady = true;
    bool restConfirmed = true;
    bool restCheckPending = false;
    // The speed strips under the player's ball; diagonal ones steer it too, after the straight
    // ones (see ball_update.cpp).
    PerDirection<bool> strips;
    bool inSand = false;
    bool ballDrowning = false;
    bool drainTransit = false;
    bool splashSoundReady = true;
    bool outOfStrokes = false;
    bool megaPowerActive = false, sniperPowerActive = false, swingPowerActive = false;
    bool swingEndedEarly = false;
    bool previewActive = false;
    bool previewIdle = true;
    bool undoReady = false;
    bool pauseReady = true;
    bool gamePaused = false;
    bool servicesSignedIn = false;
    bool quitEnabled = false;
};

}  // namespace tov
