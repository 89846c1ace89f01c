#pragma once
// Every image the art tool makes, one drawer per family of images.
#include <vector>

#include "courses/course_source.h"
#include "tools/art/canvas.h"

namespace tov::art {

void drawBallSheet(Output& out);    // "ballSheet": the ball, its boosted looks and its sinking
void drawNumberSheet(Output& out);  // "numberSheet": the digits 0..9 and the dash
void drawBackgrounds(Output& out);  // "background<cup>": the backdrop of each cup
void drawMarkers(Output& out);      // "start" (the tee mat) and "hole" (the cup)
// "level<N>" for every course source named so.
void drawCourses(Output& out, const std::vector<CourseSource>& sources);

}  // namespace tov::art
