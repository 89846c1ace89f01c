#include "play/contacts.h"

#include <algorithm>
#include <functional>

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

// The hill counters and strip flags of the ball a sensor follows: the player's ball keeps them on
// the hole state, a preview ball on its sensor.
PerDirection<int>& hillsOf(HoleState& s, BallSensor& sensor, bool main) { return main ? s.hills : sensor.hills; }
PerDirection<bool>& stripsOf(HoleState& s, BallSensor& sensor, bool main) { return main ? s.strips : sensor.strips; }

// The direction of a fixture id with the given prefix ("levelHillNE": NE).
std::optional<Direction> directionOf(const std::optional<std::string>& fixture, std::string_view prefix) {
    if (!fixture || fixture->size() <= prefix.size() || fixture->compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return directionNamed(std::string_view(*fixture).substr(prefix.size()));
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

// Runs `action` on the sensor on a later tick (a one-frame tween tagged "joint"): joints are
// never made or removed inside a contact callback. A sensor gone by then is skipped.
void onLaterTick(Play& play, BallSensor& sensor, std::function<void(BallSensor&)> action) {
    eng::TweenDef later;
    later.time = 1;
    later.tag = "joint";
    const BallSensor* wanted = &sensor;
    const int number = sensor.number;
    later.onComplete = [&play, wanted, number, action = std::move(action)] {
        if (BallSensor* sn = resolve(play, wanted, number)) action(*sn);
    };
    play.engine.tweens().to(sensor.image, later);
}

// The joint toward the hole.
void startPull(Play& play, BallSensor& sensor) {
    play.engine.tweens().cancelTag("joint");
    onLaterTick(play, sensor, [&play](BallSensor& sn) {
        Ball* b = ballOf(play, sn);
        if (!b) return;
        if (sn.touchJoint) sn.touchJoint->remove();
        const eng::Vec2 at = b->body->position();
        eng::TouchJointDef def;
        def.frequency = 1;
        def.dampingRatio = 0.1f;
        sn.touchJoint = play.world->newTouchJoint(*b->body, at.x, at.y, def);
        sn.touchJoint->setTarget(play.s.field->x, play.s.field->y);
        sn.hasJoint = true;
    });
}

void endPull(Play& play, BallSensor& sensor) {
    onLaterTick(play, sensor, [](BallSensor& sn) {
        sn.hasJoint = false;
        if (sn.touchJoint) sn.touchJoint->remove();
        sn.touchJoint.reset();
    });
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
    if (auto d = directionOf(fixture, "levelHill")) {
        ++hillsOf(s, sensor, main)[*d];
        return;
    }
    if (auto d = directionOf(fixture, "levelSprint")) {
        stripsOf(s, sensor, main)[*d] = true;
        return;
    }
    if (other == "bridge") return;
    if (fixture && fixture->rfind("levelDrain", 0) == 0) enterDrain(play, sensor, *fixture);
}

void ended(Play& play, BallSensor& sensor, const std::string& other, const std::optional<std::string>& fixture) {
    HoleState& s = play.s;
    const bool main = isMain(sensor);
    // Leaving a hill of one of these directions.
    auto hill = [&](std::initializer_list<Direction> among) {
        const auto d = directionOf(fixture, "levelHill");
        if (!d || std::find(among.begin(), among.end(), *d) == among.end()) return false;
        decrement(hillsOf(s, sensor, main)[*d], main);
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
    if (hill({Direction::N, Direction::E, Direction::W})) return;
    if (other == "button1" || other == "button2" || other == "button3" || other == "button4") return;
    if (hill({Direction::S})) return;
    if (fixture == "levelSand") {
        if (main) {
            decrement(s.sandCounter, true);
        } else if (--sensor.sandCounter == 0) {
            setHelpDamping(play, sensor, kBallDamping);
        }
        return;
    }
    if (hill({Direction::NE, Direction::NW, Direction::SE, Direction::SW})) return;
    if (auto d = directionOf(fixture, "levelSprint")) stripsOf(s, sensor, main)[*d] = false;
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
