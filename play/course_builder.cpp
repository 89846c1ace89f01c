/*
 * Puts a hole's pictures and physics bodies into the hole state: background, course with its walls
 * and areas, then start marker, hole, elements, field, ball and ball sensor. The layers and the
 * physics world must exist first, and the course geometry must be loaded before the course image
 * is built. The ids given here are what the contact rules later compare, so a changed id changes
 * play. Insert order decides what is drawn on top.
 */
#include "play/course_builder.h"

#include "app/background_tiles.h"
#include "courses/element_tables.h"
#include "courses/filters.h"
#include "courses/layouts.h"
#include "play/bodies.h"
#include "play/contacts.h"
#include "play/elements.h"
#include "play/play.h"

namespace tov {

using namespace play;

// The cup number picks the file: cup 3 uses "background3.png".
void buildBackground(Play& play, int cup) {
    HoleState& s = play.s;
    const std::string file = "background" + std::to_string(cup) + ".png";
    s.backgroundTiles = makeBackgroundTiles(play.engine, file);
    for (auto& tile : s.backgroundTiles) s.courseLayer->insert(tile);
}

void buildCourseImage(Play& play) {
    HoleState& s = play.s;
    const CourseFrame& frame = play.rules().courseFrame();
    s.courseImage = eng::make<eng::Image>(play.courseName() + ".png", frame.width, frame.height);
    s.courseImage->x = frame.x;
    s.courseImage->y = frame.y;
    s.courseImage->id = "course";
    s.courseLayer->insert(s.courseImage);
    eng::BodyDef def;
    def.type = eng::BodyType::Static;
    // The picture and its fixtures are found under the same course name, which ballCollision also
    // uses to ask which area was touched.
    s.courseBody = play.world->addBody(s.courseImage, def, toFixtures(s.courseGeometry->get(play.courseName())));
}

void buildCourse(Play& play) {
    HoleState& s = play.s;
    const HoleLayout& layout = holeLayout(s.level);

    s.startMarker = eng::make<eng::Image>("start.png", 10.0f, 30.0f);
    s.startMarker->x = layout.start.x;
    s.startMarker->y = layout.start.y;
    s.startMarker->rotation = layout.startTurn;

    s.hole = eng::make<eng::Image>("hole.png", 26.0f, 26.0f);
    s.hole->xScale = s.hole->yScale = 0.5f;
    s.hole->x = layout.holePoint.x;
    s.hole->y = layout.holePoint.y;
    s.hole->id = "hole";
    eng::BodyDef fixed;
    fixed.type = eng::BodyType::Static;
    // A sensor fixture reports the touch without pushing back. With a hole radius of 2 and a ball
    // sensor radius of 1, contact starts when their centres are about 3 apart.
    s.holeBody = play.world->addBody(s.hole, fixed, {circleFixture(kHoleRadius, triggerFilter, true, 1, 0.3f, 0.2f)});

    // The hole draws the picks of its drains' exits, then the elements are built in list order.
    if (const HoleElements* tables = holeElements(play))
        for (const auto& [pick, choices] : tables->drainPicks())
            (pick == DrainPick::A ? s.drainPickA : s.drainPickB) = play.engine.random().range(1, choices);
    buildElements(play);

    // Shares the hole's centre but has radius 6, so the ball sensor meets it about 7 away and the
    // pull can begin before the hole itself is touched.
    s.field = eng::make<eng::Circle>(kFieldRadius);
    s.field->alpha = 0.01f;
    s.field->x = layout.holePoint.x;
    s.field->y = layout.holePoint.y;
    s.field->id = "field";
    s.fieldBody = play.world->addBody(s.field, fixed, {circleFixture(kFieldRadius, triggerFilter, true)});

    s.ball.image = std::make_shared<eng::Sprite>(play.app.sheets.ball, spriteSequences(ballSequences()));
    s.ball.image->setSequence("ball");
    s.ball.image->id = "ball";
    s.ball.image->x = layout.start.x;
    s.ball.image->y = layout.start.y;
    s.ball.image->xScale = s.ball.image->yScale = kBallSpriteScale;
    eng::BodyDef ballDef;
    // Without sleep the ball stays in the simulation while it lies still. The bullet flag asks for
    // continuous collision checks, so that a fast stroke does not jump through a thin wall between
    // two steps.
    ballDef.isSleepingAllowed = false;
    ballDef.isBullet = true;
    ballDef.linearDamping = kBallDamping;
    ballDef.angularDamping = kBallDamping;
    s.ball.body = play.world->addBody(
        s.ball.image, ballDef, {circleFixture(kBallRadius, ballFilter, false, kBallDensity, kBallFriction, kBallBounce)});

    s.ballSensor.image = eng::make<eng::Circle>(kSensorRadius);
    s.ballSensor.image->alpha = 0;
    s.ballSensor.image->x = layout.start.x;
    s.ballSensor.image->y = layout.start.y;
    s.ballSensor.image->id = "ballSensor";
    // The contact rules tell the player's sensor from a preview ball's by this id. Without it,
    // they would look for its ball among the preview balls.
    s.ballSensor.id = "ballSensor";
    eng::BodyDef sensorDef;
    sensorDef.isBullet = true;
    sensorDef.linearDamping = kBallDamping;
    sensorDef.angularDamping = kBallDamping;
    s.ballSensor.body = play.world->addBody(s.ballSensor.image, sensorDef,
                                            {circleFixture(kSensorRadius, sensorFilter, false, kBallDensity,
                                                           kBallFriction, kBallBounce)});
    // Needs the body made just above, since the listener is attached to it.
    listenForContacts(play, s.ballSensor);

    // Marker and hole above the elements; field, ball and sensor in the ball layer.
    s.courseLayer->insert(s.startMarker);
    s.courseLayer->insert(s.hole);
    // The field goes in first so that the ball is drawn over it.
    s.ballLayer->insert(s.field);
    s.ballLayer->insert(s.ball.image);
    s.ballLayer->insert(s.ballSensor.image);
}

}  // namespace tov
