#pragma once
// Every drawing the art tool knows, one function per family of images, each adding its drawings to
// the catalogue by image name.
#include <vector>

#include "courses/course_source.h"
#include "courses/hole_rules.h"
#include "tools/art/canvas.h"
#include "tools/art/catalogue.h"

namespace tov::art {

void addBallSheet(Catalogue& c);    // "ballSheet": the ball, its boosted looks and its sinking
void addNumberSheet(Catalogue& c);  // "numberSheet": the digits 0..9 and the dash
void addBackgrounds(Catalogue& c);  // "background<cup>", "backgroundMenu" and the menu's "backdrop"
void addMarkers(Catalogue& c);      // "start" (the tee mat) and "hole" (the cup)
// "level<N>" for every course source named so.
void addCourses(Catalogue& c, const std::vector<CourseSource>& sources, const CourseFrame& frame);
// The moving walls and blocks (drawn from their shape sources), bridges, drain pipes, floor buttons
// and gates.
void addElements(Catalogue& c, const std::vector<CourseSource>& sources);
void addHud(Catalogue& c);       // pause and boost buttons, token counter, score-line labels
void addPanels(Catalogue& c);    // tutorial illustrations, pause-menu buttons, end-of-hole pieces
void addMenus(Catalogue& c, const std::vector<CupRules>& cups);     // title screen, seasons, cups, hole grid, achievements
void addLogos(Catalogue& c);     // the maker's splash logo and the game's logo

}  // namespace tov::art
