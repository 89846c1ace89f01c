#pragma once
namespace tov {

class Play;

// Background tiles, the course picture with its static body, the start marker, the hole and its
// field, the ball and its sensor, each into its layer.
void buildBackground(Play& play, int cup);
void buildCourseImage(Play& play);
void buildCourse(Play& play);

}  // namespace tov
