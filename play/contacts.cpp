#include "play/contacts.h"

#include <algorithm>

#include "app/sfx.h"
#include "play/elements.h"
#include "play/hole_end.h"
#include "play/hud.h"
#include "play/play.h"
#include "play/preview.h"

namespace tov {

using namespace play;

namespace {

bool isMain(const BallSensor& s) { return s.id == "ballSensor"; }

// The sensor a deferred call is about, if it still exists: the ball sensor, or the preview
// sensor that still holds its slot.
BallSensor* resolve(Play& play, const BallSensor* wanted, int number) {
    if (wanted == &play.s.ballSensor) return &play.s.ballSensor;
    if (number < 1 || number > static_cast<int>(play.s.helpBallSensors.size())) return nullptr;
    auto& slot = play.s.helpBallSensors[number - 1];
    return slot && &*slot == wanted ? &*slot : nullptr;
}

// The ball a sensor follows: the player's ball, or the preview ball of the same slot.
Ball* ballOf(Play& play, BallSensor& sensor) {
    if (isMain(sensor)) return &play.s.ball;
    auto& slot = play.s.helpBalls[sensor.number - 1];
    return slot ? &*slot : nullptr;
}

// The counters and flags of one direction, on the hole state (the player's ball) or on a preview
// ball's sensor: both carry them under the same names.
template <typename Counters>
int& hillOf(Counters& c, const std::string& dir) {
    if (dir == "N") return c.hillNorthCounter;
    if (dir == "E") return c.hillEastCounter;
    if (dir == "W") return c.hillWestCounter;
    if (dir == "S") return c.hillSouthCounter;
    if (dir == "NE") return c.hillNorthEastCounter;
    if (dir == "NW") return c.hillNorthWestCounter;
    if (dir == "SE") return c.hillSouthEastCounter;
    return c.hillSouthWestCounter;
}

template <typename Flags>
bool& stripOf(Flags& f, const std::string& dir) {
    if (dir == "N") return f.sprintNorth;
    if (dir == "E") return f.sprintEast;
    if (dir == "W") return f.sprintWest;
    if (dir == "S") return f.sprintSouth;
    if (dir == "NE") return f.sprintNorthEast;
    if (dir == "NW") return f.sprintNorthWest;
    if (dir == "SE") return f.sprintSouthEast;
    return f.sprintSouthWest;
}

int& hillCounter(HoleState& s, BallSensor& sensor, bool main, const std::string& dir) {
    return main ? hillOf(s, dir) : hillOf(sensor, dir);
}

bool& stripFlag(HoleState& s, BallSensor& sensor, bool main, const std::string& dir) {
    return main ? stripOf(s, dir) : stripOf(sensor, dir);
}

// The direction of a fixture id with the given prefix, tried in the given order.
std::optional<std::string> directionOf(const std::optional<std::string>& fixture, const std::string& prefix,
                                       std::initializer_list<const char*> order) {
    if (!fixture) return std::nullopt;
    for (const char* d : order)
        if (*fixture == prefix + d) return std::string(d);
    return std::nullopt;
}

void decrement(int& counter, bool clamp) { counter = clamp ? std::max(0, counter - 1) : counter - 1; }

void setHelpDamping(Play& play, BallSensor& sensor, float damping) {
    if (Ball* b = ballOf(play, sensor)) {
        b->body->setLinearDamping(damping);
        b->body->setAngularDamping(damping);
    }
}

void capture(Play& play, BallSensor& sensor) {
    HoleState& s = play.s;
    disableHudButtons(play);
    play.detachPlayHandlers();
    sensor.body->clearContactListener();
    s.ball.body->setSensor(true);
    s.ball.body->setLinearVelocity(0, 0);
    sensor.hasJoint = false;
    if (sensor.touchJoint) sensor.touchJoint->remove();
    sensor.touchJoint.reset();
    loadSfx(play.app).playEffect("ballInHole");
    const eng::Vec2 at = s.ball.body->position();
    play.engine.trace("ballCaptured", {{"x", at.x}, {"y", at.y}, {"stroke", s.strokeCount}});
    eng::TweenDef drop;
    drop.to = {.x = s.hole->x, .y = s.hole->y, .xScale = 0.22f, .yScale = 0.22f, .alpha = 0.2f};
    drop.time = kCaptureMs;
    drop.onComplete = [&play] { endHole(play); };
    play.engine.tweens().to(s.ball.image, drop);
}

void drawIntoHole(Play& play, BallSensor& sensor) {
    Ball* b = ballOf(play, sensor);
    if (!b) return;
    b->body->setLinearVelocity(0, 0);
    eng::TweenDef glide;
    glide.to = {.x = play.s.hole->x, .y = play.s.hole->y, .xScale = 0.22f, .yScale = 0.22f, .alpha = 0.2f};
    glide.time = kCaptureMs;
    play.engine.tweens().to(b->image, glide);
}

// The joint toward the hole is made on a later tick, never inside the contact callback.
void startPull(Play& play, BallSensor& sensor) {
    play.engine.tweens().cancelTag("joint");
    eng::TweenDef later;
    later.time = 1;
    later.tag = "joint";
    const BallSensor* wanted = &sensor;
    const int number = sensor.number;
    later.onComplete = [&play, wanted, number] {
        BallSensor* sn = resolve(play, wanted, number);
        if (!sn) return;
        Ball* b = ballOf(play, *sn);
        if (!b) return;
        if (sn->touchJoint) sn->touchJoint->remove();
        const eng::Vec2 at = b->body->position();
        eng::TouchJointDef def;
        def.frequency = 1;
        def.dampingRatio = 0.1f;
        sn->touchJoint = play.world->newTouchJoint(*b->body, at.x, at.y, def);
        sn->touchJoint->setTarget(play.s.field->x, play.s.field->y);
        sn->hasJoint = true;
    };
    play.engine.tweens().to(sensor.image, later);
}

void endPull(Play& play, BallSensor& sensor) {
    eng::TweenDef later;
    later.time = 1;
    later.tag = "joint";
    const BallSensor* wanted = &sensor;
    const int number = sensor.number;
    later.onComplete = [&play, wanted, number] {
        BallSensor* sn = resolve(play, wanted, number);
        if (!sn) return;
        sn->hasJoint = false;
        if (sn->touchJoint) sn->touchJoint->remove();
        sn->touchJoint.reset();
    };
    play.engine.tweens().to(sensor.image, later);
}

void began(Play& play, BallSensor& sensor, const std::string& other, const std::optional<std::string>& fixture) {
    HoleState& s = play.s;
    const bool main = isMain(sensor);
    if (other == "hole") {
        if (!sensor.canCollide) return;
        if (main) capture(play, sensor);
        else drawIntoHole(play, sensor);
        return;
    }
    if (other == "field" && !sensor.hasJoint) {
        startPull(play, sensor);
        return;
    }
    if (other == "button1" || other == "button2" || other == "button3" || other == "button4") {
        if (main) pressFloorButton(play, other);
        return;
    }
    if (fixture == "levelSand") {
        if (main) {
            ++s.sandCounter;
        } else if (++sensor.sandCounter >= 1) {
            setHelpDamping(play, sensor, kSandDamping);  // preview balls are slowed even under mega power
        }
        return;
    }
    if (other == "water" || (fixture == "levelWater" && !s.ballDrowning)) {
        if (main) {
            if (s.megaPowerActive) ++s.waterCounter;
            else drownBall(play);
        } else if (!s.megaPowerActive) {
            // Every preview ball that reaches water in this step sinks, however many there are: the
            // one delayed call takes them all.
            if (Ball* b = ballOf(play, sensor)) s.helpBallsInWater.push_back(b->image);
            s.holeTimers.start(kHelpWaterSlot, 2, [&play] { sinkHelpBallsInWater(play); });
        }
        return;
    }
    if (auto d = directionOf(fixture, "levelHill", {"N", "E", "W", "S", "NE", "NW", "SE", "SW"})) {
        ++hillCounter(s, sensor, main, *d);
        return;
    }
    if (auto d = directionOf(fixture, "levelSprint", {"E", "W", "N", "S", "SW", "SE", "NW", "NE"})) {
        stripFlag(s, sensor, main, *d) = true;
        return;
    }
    if (other == "bridge") return;
    if (fixture && fixture->rfind("levelDrain", 0) == 0) enterDrain(play, sensor, *fixture);
}

void ended(Play& play, BallSensor& sensor, const std::string& other, const std::optional<std::string>& fixture) {
    HoleState& s = play.s;
    const bool main = isMain(sensor);
    auto hill = [&](const char* d) {
        if (fixture != std::string("levelHill") + d) return false;
        decrement(hillCounter(s, sensor, main, d), main);
        return true;
    };
    if (other == "field") {
        endPull(play, sensor);
        return;
    }
    if (other == "water" || fixture == "levelWater") {
        if (main && s.megaPowerActive) decrement(s.waterCounter, true);
        return;
    }
    if (hill("N") || hill("E") || hill("W")) return;
    if (other == "button1" || other == "button2" || other == "button3" || other == "button4") return;
    if (hill("S")) return;
    if (fixture == "levelSand") {
        if (main) {
            decrement(s.sandCounter, true);
        } else if (--sensor.sandCounter == 0) {
            setHelpDamping(play, sensor, kBallDamping);
        }
        return;
    }
    if (hill("NE") || hill("NW") || hill("SE") || hill("SW")) return;
    if (auto d = directionOf(fixture, "levelSprint", {"E", "W", "N", "S", "NE", "NW", "SE", "SW"}))
        stripFlag(s, sensor, main, *d) = false;
}

}  // namespace

void ballCollision(Play& play, BallSensor& sensor, const eng::Contact& contact) {
    // Every contact asks the course geometry first, whatever the other body is: on the course
    // body that names the area touched; any one-fixture body gets the course's first record, a wall.
    std::optional<std::string> fixture;
    if (play.s.courseGeometry) fixture = play.s.courseGeometry->getFixtureId(play.courseName(), contact.otherElement);
    if (contact.phase == eng::ContactPhase::Began) began(play, sensor, contact.otherId, fixture);
    else ended(play, sensor, contact.otherId, fixture);
}

void listenForContacts(Play& play, BallSensor& sensor) {
    const BallSensor* wanted = &sensor;
    const int number = sensor.number;
    sensor.body->setContactListener([&play, wanted, number](const eng::Contact& c) {
        if (BallSensor* sn = resolve(play, wanted, number)) ballCollision(play, *sn, c);
    });
}

}  // namespace tov
