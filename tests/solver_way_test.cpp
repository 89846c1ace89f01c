// The solver's ranking of rest places on a course with a floor button and a gate: a shut gate is a
// wall, and pressing the button that opens it counts as progress towards the cup.
#include <gtest/gtest.h>

#include "courses/course_source.h"
#include "courses/element_tables.h"
#include "tools/solver/gate_way.h"

namespace tov::solver {
namespace {

// A long box parted across its middle by a wall with one gap, which the gate closes; the button
// lies on the tee's side, the cup on the far side.
const char* kCourse = R"(
fairway -150 -40  150 -40  150 40  -150 40
wall -157 -47  157 -47  157 -40  -157 -40
wall -157 40  157 40  157 47  -157 47
wall -157 -47  -150 -47  -150 47  -157 47
wall 150 -47  157 -47  157 47  150 47
wall -4 -40  4 -40  4 -25  -4 -25
wall -4 25  4 25  4 40  -4 40
)";
const char* kElements = R"(
button 1 red at 140 180
gate 2 of 1 at 240 148 turn 90
)";

TEST(SolverWay, AShutGateIsAWallAndItsButtonIsTheNextAim) {
    const CourseSource course = parseCourseSource(kCourse, "level56");
    const HoleElements elements = parseElementTable(kElements, 56, "test");
    const GateAwareWay way(course, {340, 148}, &elements, {}, {});
    const float tee = way.distance(150, 148, 0), byButton = way.distance(142, 178, 0);
    const float pressed = way.distance(150, 148, 1);
    EXPECT_LT(pressed, 250);            // with the gate open: straight through the gap
    EXPECT_GT(tee, pressed);            // shut: the cup is out of reach, whatever the straight line
    EXPECT_LT(byButton, tee);           // nearer the button is nearer holing out
}

TEST(SolverWay, ABallLyingInASlidingButtonsLaneCountsAsPressed) {
    const CourseSource course = parseCourseSource(kCourse, "level56");
    const HoleElements elements = parseElementTable(R"(
button 1 red at 140 180
gate 2 of 1 at 240 148 turn 90
shuttle 2000
  move 1 far y 120
)", 56, "test");
    const GateAwareWay way(course, {340, 148}, &elements, {}, {});
    EXPECT_FLOAT_EQ(way.distance(142, 130, 0), way.distance(142, 130, 1));  // in the lane
    EXPECT_GT(way.distance(170, 130, 0), way.distance(170, 130, 1));      // beside it
}

}  // namespace
}  // namespace tov::solver
