// Course geometry: the telling rows of holes 1 and 2, scaling, fixture ids, the element shapes,
// the course source format and the contact filters.
#include <gtest/gtest.h>

#include <filesystem>

#include "courses/filters.h"
#include "courses/physics_data.h"

namespace tov {
namespace {

// Reads the real course sources and checks the fixtures made from them, then feeds short texts to
// the parser and compares the contact filters pair by pair. The library is loaded on first use and
// shared by the geometry tests, which may only read it; each physicsData() call builds its own
// scaled set of fixtures from it. The parser tests use no files: they pass text to
// parseCourseSource() and look at the fixtures, or at the line number in the error it throws.
const CourseLibrary& library() {
    static const auto lib = CourseLibrary::load(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses");
    return *lib;
}

using Rows = std::vector<std::vector<float>>;

// Compares the fixtures of one hole with the expected rows, in order, and checks that each is an
// ordinary solid wall. It returns void because ASSERT_EQ leaves the function with a plain return.
void expectWalls(const PhysicsData& d, const std::string& name, const Rows& rows) {
    const auto& list = d.get(name);
    // Stops here when the counts differ, since the loop uses the same index for both lists.
    ASSERT_EQ(list.size(), rows.size()) << name;
    for (size_t i = 0; i < rows.size(); ++i) {
        const FixtureRecord& r = list[i];
        EXPECT_EQ(r.pe_fixture_id, "levelWall") << name << " " << i + 1;
        EXPECT_EQ(r.density, 2);
        EXPECT_FLOAT_EQ(r.friction, 0.3f);
        EXPECT_FLOAT_EQ(r.bounce, 0.3f);
        EXPECT_EQ(r.filter, (FilterRecord{2, 1, 0}));
        EXPECT_FALSE(r.isSensor);
        EXPECT_FALSE(r.radius.has_value());
        // Compared exactly, without a tolerance: the coordinates are whole or half numbers, which
        // a float holds without rounding.
        EXPECT_EQ(r.shape, rows[i]) << name << " fixture " << i + 1;
    }
}

// Each row is one four-cornered wall as x, y pairs. The four walls, each 7 units thick, form a
// closed frame from -167 to 168 across and from -52.5 to 53.5 down.
const Rows kLevel1 = {
    {-160, -52.5, -160, 53.5, -167, 53.5, -167, -52.5},
    {168, 46.5, 168, 53.5, -167, 53.5, -167, 46.5},
    {168, -52.5, 168, -45.5, -167, -45.5, -167, -52.5},
    {168, -52.5, 168, 53.5, 161, 53.5, 161, -52.5},
};

// The last three walls have slanted edges where they meet around the cut-off corner. There are
// seven rows, which the test of fixture ids relies on.
const Rows kLevel2 = {
    {168, 93.5, 168, 100.5, 63, 100.5, 63, 93.5},
    {-164, -99.5, -164, 6.5, -171, 6.5, -171, -99.5},
    {70, 0.5, 70, 102.5, 63, 102.5, 63, 0.5},
    {66, 0.5, 66, 7.5, -171, 7.5, -171, 0.5},
    {168, 100.5, 161, 100.5, 161, -35.5, 168, -39.5},
    {105, -100.5, 109, -93.5, -167, -93.5, -167, -100.5},
    {101, -95.5, 101, -100.5, 168, -36.5, 168, -28.5},
};

TEST(Geometry, HolesOneAndTwoAreExactlyTheirTellingRows) {
    const PhysicsData d = physicsData(library());
    expectWalls(d, "level1", kLevel1);
    expectWalls(d, "level2", kLevel2);
}

TEST(Geometry, ScaleTwoDoublesEveryCoordinateAndRadiusOnce) {
    const PhysicsData one = physicsData(library());
    const PhysicsData two = physicsData(library(), 2);
    // Goes through everything in the library, not only the two holes listed above. A shape scaled
    // twice would come out at four times its size and fail.
    for (const auto& [name, records] : one.data()) {
        const auto& scaled = two.get(name);
        ASSERT_EQ(scaled.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            ASSERT_EQ(scaled[i].shape.size(), records[i].shape.size());
            for (size_t k = 0; k < records[i].shape.size(); ++k)
                EXPECT_FLOAT_EQ(scaled[i].shape[k], 2 * records[i].shape[k]);
            if (records[i].radius) {
                EXPECT_FLOAT_EQ(*scaled[i].radius, 2 * *records[i].radius);
            }
        }
    }
    // Each instance holds its own copy: building a scaled one leaves the library as it was.
    EXPECT_EQ(physicsData(library()).get("level1")[0].shape, kLevel1[0]);
}

TEST(Geometry, FixtureIdsByOneBasedIndex) {
    const PhysicsData d = physicsData(library());
    EXPECT_EQ(d.getFixtureId("level2", 1), "levelWall");
    EXPECT_EQ(d.getFixtureId("level2", 7), "levelWall");
    // Level 2 has seven fixtures, so 8 is just past the end and 0 just before the start. Both give
    // no id, as does an unknown name, while get() throws for an unknown name.
    EXPECT_EQ(d.getFixtureId("level2", 8), std::nullopt);
    EXPECT_EQ(d.getFixtureId("level2", 0), std::nullopt);
    EXPECT_EQ(d.getFixtureId("level999", 1), std::nullopt);
    EXPECT_THROW(d.get("level999"), std::out_of_range);
}

TEST(Geometry, ElementShapesMatchTheirPicturesAndAreSolidWalls) {
    struct Shape {
        const char* name;
        float width, height;
        bool bouncy;
    } shapes[] = {
        {"movingWallLong", 8, 64, false},      {"movingWallShort", 8, 32, false},
        {"movingWallTriangle", 32, 64, false}, {"movingBouncyLong", 8, 64, true},
        {"movingBouncyShort", 8, 32, true},    {"movingBouncyTriangle", 32, 64, true},
    };
    const PhysicsData d = physicsData(library());
    for (const Shape& s : shapes) {
        const auto& list = d.get(s.name);
        ASSERT_FALSE(list.empty()) << s.name;
        // Start values far outside any shape, so the first point replaces them. The box is taken
        // over all fixtures of the element, because a picture may be covered by several.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const FixtureRecord& r : list) {
            EXPECT_EQ(r.filter, wallFilter) << s.name;
            EXPECT_FALSE(r.isSensor);
            // 0.3 is the bounce of an ordinary wall, so only a value above it counts as bouncy.
            EXPECT_EQ(r.bounce > 0.3f, s.bouncy) << s.name;
            for (const Point& p : r.polygon()) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
        // Centred on the picture and as large as it.
        EXPECT_FLOAT_EQ(minX, -s.width / 2) << s.name;
        EXPECT_FLOAT_EQ(maxX, s.width / 2);
        EXPECT_FLOAT_EQ(minY, -s.height / 2);
        EXPECT_FLOAT_EQ(maxY, s.height / 2);
    }
    // Nothing touches a drain pipe, so a ball set down there leaves it freely.
    for (const FixtureRecord& r : d.get("drainpipe")) EXPECT_EQ(r.filter, inertFilter);
}

TEST(CourseSource, RecordsAndBands) {
    // The backslash joins the band's two lines into one record. Its three points make two segments
    // and so two wall fixtures, while the fairway makes none: 5 + 2 = 7.
    const CourseSource c = parseCourseSource(
        "wall rect -10 -10 10 -5\n"
        "sand 0 0  10 0  10 10   # a comment\n"
        "hill NE 0 0 5 0 5 5\n"
        "strip W rect 0 0 4 4\n"
        "drain 2 0 0 3 0 3 3\n"
        "band 4 0 0 \\\n  20 0 20 20\n"
        "fairway 0 0 30 0 30 30 0 30\n",
        "level77");
    ASSERT_EQ(c.fixtures.size(), 7u);
    // In source order. The direction or number in a record becomes the end of the id, and both
    // band segments are plain walls.
    const char* ids[] = {"levelWall", "levelSand", "levelHillNE", "levelSprintW", "levelDrain2", "levelWall", "levelWall"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(c.fixtures[i].pe_fixture_id, ids[i]);
    EXPECT_TRUE(c.fixtures[1].isSensor);
    EXPECT_EQ(c.fixtures[1].filter, areaFilter);
    EXPECT_FALSE(c.fixtures[5].isSensor);
    // A band segment is a 4-unit wall with square caps: (0,0)-(20,0) covers x -2..22, y -2..2.
    const auto band = c.fixtures[5].polygon();
    ASSERT_EQ(band.size(), 4u);
    float minX = 1e9f, maxX = -1e9f;
    for (const Point& p : band) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_FLOAT_EQ(minX, -2);
    EXPECT_FLOAT_EQ(maxX, 22);
    EXPECT_EQ(c.fairways.size(), 1u);
}

TEST(CourseSource, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"wall 0 0 1 0 1 1\nbogus 1 2\n", 2},
        {"wall 0 0 1 0 1\n", 1},                                   // odd coordinates
        {"wall 0 0 10 0 10 10 5 2 0 10\n", 1},                     // not convex
        {"wall 0 0 1 0 2 0\n", 1},                                 // no area
        {"wall 0 0 1 0 2 1 2 2 1 3 0 3 -1 2 -1 1 -0.5 0.2\n", 1},  // nine points
        {"wall 0 0 1 0 1 x\n", 1},
        {"hill UP 0 0 1 0 1 1\n", 1},
        {"drain 5 0 0 1 0 1 1\n", 1},
        {"\n\nsand 0 0 4 0 4 4\n", 3},                             // a course starts with a wall
        {"set bounce fast\n", 1},
        {"wall 0 0 1 0 1 1e-50\n", 1},                            // below a float
        {"wall 0 0 1 0 1 1\n# the last one\nwall 0 0 \\\n", 3},  // the record left open
    };
    for (const Case& c : cases) {
        try {
            parseCourseSource(c.text, "level5");
            // Reached only if the parser accepted the text. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CourseSourceError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(Filters, OnlyTheIntendedPairsTouch) {
    // The order matters: the numbers in the expected pairs below are positions in this list and in
    // the names.
    const FilterRecord all[] = {ballFilter, wallFilter, bridgeFilter, triggerFilter,
                                sensorFilter, areaFilter, inertFilter};
    const char* names[] = {"ball", "wall", "bridge", "trigger", "sensor", "area", "inert"};
    // Balls meet walls; ball sensors meet bridges, triggers and areas; nothing else meets.
    auto expected = [](int a, int b) {
        // True in either order, so each allowed pair is written once.
        auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
        return pair(0, 1) || pair(4, 2) || pair(4, 3) || pair(4, 5);
    };
    // Tries all 49 combinations, both ways round and each filter with itself. The four allowed
    // pairs give 8 that touch; the other 41, such as ball with ball, must not.
    for (int a = 0; a < 7; ++a)
        for (int b = 0; b < 7; ++b)
            EXPECT_EQ(filtersTouch(all[a], all[b]), expected(a, b)) << names[a] << " / " << names[b];
}

}  // namespace
}  // namespace tov
