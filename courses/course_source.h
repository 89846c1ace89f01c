#pragma once
// Course sources: the human-editable text files under courses/ from which both the physics
// fixtures and the pictures are made. The format is described in courses/README.md.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "courses/filters.h"

namespace tov {

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

using Polygon = std::vector<Point>;

// One fixture of a shape, as the physics body and the picture both see it.
struct FixtureRecord {
    std::string pe_fixture_id;
    float density = 2;
    float friction = 0.3f;
    float bounce = 0.3f;
    FilterRecord filter = wallFilter;
    std::vector<float> shape;     // x1, y1, x2, y2, ... of one convex polygon; empty for a circle
    std::optional<float> radius;  // a circle centred on the body's origin, in place of shape
    bool isSensor = false;
    int sourceLine = 0;           // where it came from, for messages

    Polygon polygon() const;
};

// A parsed course source: the fixtures in file order plus what only the picture needs.
struct CourseSource {
    std::string name;                  // the shape name, e.g. "level1" or "movingWallLong"
    std::vector<FixtureRecord> fixtures;
    std::vector<Polygon> fairways;     // the playing surface, drawn as felt (any simple polygon)
    std::vector<Polygon> channels;     // water under a moving bridge: drawn as water, no fixture
};

class CourseSourceError : public std::runtime_error {
public:
    CourseSourceError(const std::string& where, int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

// Parses the text of one course source. `name` is the shape name unless the text sets one.
CourseSource parseCourseSource(std::string_view text, const std::string& name);
CourseSource loadCourseSource(const std::filesystem::path& file);
// Every "*.course" file under dir (holes/ and shapes/), sorted by shape name.
std::vector<CourseSource> loadCourseSources(const std::filesystem::path& dir);

// Geometry helpers shared by the checks and the art tool.
float signedArea(const Polygon& p);  // > 0 when clockwise as seen on screen (y down), counter-clockwise in y-up terms
bool isConvex(const Polygon& p);

}  // namespace tov
