#pragma once
// Painting shared by the course pictures and the element pictures drawn from shape sources.
#include <cairo.h>

#include <string>
#include <vector>

#include "courses/course_source.h"

namespace tov::art {

// Wooden walls over the union of the polygons: a dark outline (the fixture itself), the body a little
// inside it and a bevel lit from the upper left; with a soft shadow cast down and to the right when
// castShadow (a picture the size of its fixtures has no room for one).
void drawWalls(cairo_t* cr, const std::vector<Polygon>& walls, bool castShadow);

// Everything of a course source that its picture is drawn from, as text: when it is unchanged, so is
// the picture.
std::string describe(const CourseSource& src);

}  // namespace tov::art
