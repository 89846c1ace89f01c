#pragma once
// The bodies of a hole's elements as polygons in screen coordinates, at their build poses: what the
// course tools' maps of the way round a hole count as walls.
#include <set>
#include <vector>

#include "courses/course_source.h"
#include "courses/element_tables.h"
#include "courses/physics_data.h"

namespace tov::solver {

// The positions of the elements that a motion loop moves.
std::set<int> movingPositions(const HoleElements& elements);

// The walls and blocks that never move.
std::vector<Polygon> standingWalls(const CourseLibrary& courses, const HoleElements* elements);

// A gate's bar while it is closed.
Polygon gateBar(const ElementRow& gate);

}  // namespace tov::solver
