/*
 * Turns the text of a course or shape into fixtures, fairways and channels, stopping at the first
 * bad record with an error that names the place and line. readSourceText splits the text into
 * records, and Parser::statement handles them in file order. That order matters, because set
 * records change the values that base() copies into the fixtures after them. Polygon fixtures
 * share the geometry checks in addPolygon, while circles, fairways and channels have lighter
 * checks of their own.
 */
#include "courses/course_source.h"

#include "courses/source_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tov {

// Pairs up the flat x, y list; a circle, whose shape is empty, gives an empty polygon.
Polygon FixtureRecord::polygon() const {
    Polygon p;
    for (size_t i = 0; i + 1 < shape.size(); i += 2) p.push_back({shape[i], shape[i + 1]});
    return p;
}

CourseSourceError::CourseSourceError(const std::string& where, int line, const std::string& what)
    : std::runtime_error(where + ":" + std::to_string(line) + ": " + what), line_(line) {}

// Shoelace formula, summed in double, with the modulo joining the last corner to the first. The
// rectangle (0,0) (2,0) (2,1) (0,1) sums to 0 + 2 + 2 + 0 = 4, so the area is 2; the reverse order
// gives -2.
float signedArea(const Polygon& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return static_cast<float>(a / 2);
}

// Compares the turn at each corner with the first real turn found and fails on one that goes the
// other way. Either winding passes, and points all on one line fail because no turn ever sets the
// sign.
bool isConvex(const Polygon& p) {
    if (p.size() < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        const Point& c = p[(i + 2) % p.size()];
        const double cross = double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
        if (std::abs(cross) < 1e-6) continue;  // collinear points are allowed
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

namespace {

constexpr size_t kMaxVertices = 8;

const std::map<std::string, FilterRecord, std::less<>>& filtersByName() {
    static const std::map<std::string, FilterRecord, std::less<>> m = {
        {"ball", ballFilter},       {"wall", wallFilter},     {"bridge", bridgeFilter},
        {"trigger", triggerFilter}, {"sensor", sensorFilter}, {"area", areaFilter},
        {"inert", inertFilter},
    };
    return m;
}

bool isDirection(const std::string& d) {
    static const char* dirs[] = {"N", "E", "S", "W", "NE", "NW", "SE", "SW"};
    return std::any_of(std::begin(dirs), std::end(dirs), [&](const char* x) { return d == x; });
}

class Parser {
public:
    Parser(std::string where, std::string name) : where_(std::move(where)) { source_.name = std::move(name); }

    CourseSource run(std::string_view text) {
        const SourceText source = readSourceText(text);
        for (const SourceRecord& r : source.records) {
            // Set before the record is handled, so that fail() and base() both report this
            // record's line.
            line_ = r.line;
            statement(r.words);
        }
        if (source.danglingContinuation) {
            line_ = *source.danglingContinuation;
            fail("the last line ends with a continuation");
        }
        // Tested after all records, because a name record may have replaced the name passed in.
        // Only names that begin with "level" need fixtures with a wall first.
        if (source_.name.rfind("level", 0) == 0) {
            if (source_.fixtures.empty()) fail("a course has no fixtures");
            if (source_.fixtures.front().pe_fixture_id != "levelWall")
                throw CourseSourceError(where_, source_.fixtures.front().sourceLine,
                                        "the first fixture of a course must be a wall");
        }
        return std::move(source_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw CourseSourceError(where_, line_, what); }

    void statement(const std::vector<std::string>& w) {
        const std::string& kind = w[0];
        size_t at = 1;
        if (kind == "name") {
            if (w.size() != 2) fail("name takes one word");
            source_.name = w[1];
        } else if (kind == "set") {
            setting(w);
        } else if (kind == "wall") {
            add("levelWall", w, at, false);
        } else if (kind == "band") {
            band(w);
        } else if (kind == "water" || kind == "sand") {
            add(kind == "water" ? "levelWater" : "levelSand", w, at, true);
        } else if (kind == "hill" || kind == "strip") {
            if (w.size() < 2 || !isDirection(w[1])) fail(kind + " needs a direction: N E S W NE NW SE SW");
            // Here at moves past the direction as well, so "hill NE 0 0 ..." gets the id
            // levelHillNE and its coordinates start at word 2.
            add((kind == "hill" ? "levelHill" : "levelSprint") + w[1], w, ++at, true);
        } else if (kind == "drain") {
            if (w.size() < 2 || w[1].size() != 1 || w[1][0] < '1' || w[1][0] > '4') fail("drain needs a number 1..4");
            add("levelDrain" + w[1], w, ++at, true);
        } else if (kind == "fixture") {
            if (w.size() < 2) fail("fixture needs an id");
            add(w[1], w, ++at, false);
        } else if (kind == "circle") {
            if (w.size() != 3) fail("circle takes an id and a radius");
            FixtureRecord r = base(w[1], false);
            r.radius = number(w[2]);
            if (*r.radius <= 0) fail("a circle needs a positive radius");
            source_.fixtures.push_back(r);
        } else if (kind == "fairway" || kind == "channel") {
            // Only the point count is checked, so these outlines may be concave and have more than
            // eight points.
            Polygon p = points(w, at);
            if (p.size() < 3) fail("a " + kind + " needs at least three points");
            (kind == "fairway" ? source_.fairways : source_.channels).push_back(std::move(p));
        } else {
            fail("unknown record '" + kind + "'");
        }
    }

    // A setting holds for the fixtures that follow it until another set record changes it; earlier
    // fixtures keep the values they were given.
    void setting(const std::vector<std::string>& w) {
        if (w.size() != 3) fail("set takes a key and a value");
        const std::string& key = w[1];
        if (key == "density") density_ = number(w[2]);
        else if (key == "friction") friction_ = number(w[2]);
        else if (key == "bounce") bounce_ = number(w[2]);
        else if (key == "filter") {
            auto it = filtersByName().find(w[2]);
            if (it == filtersByName().end()) fail("unknown filter '" + w[2] + "'");
            filter_ = it->second;
        } else if (key == "sensor") {
            if (w[2] != "yes" && w[2] != "no") fail("sensor is yes or no");
            sensor_ = w[2] == "yes";
        } else {
            fail("unknown setting '" + key + "'");
        }
    }

    float number(const std::string& s) const {
        const auto v = sourceNumber(s);
        if (!v) fail("'" + s + "' is not a number");
        return *v;
    }

    Polygon points(const std::vector<std::string>& w, size_t at) const {
        Polygon p;
        if (at < w.size() && w[at] == "rect") {
            if (w.size() - at != 5) fail("rect takes x1 y1 x2 y2");
            const float x1 = number(w[at + 1]), y1 = number(w[at + 2]);
            const float x2 = number(w[at + 3]), y2 = number(w[at + 4]);
            if (x1 == x2 || y1 == y2) fail("a rect needs width and height");
            // The corners are sorted, so any two opposite corners give the same result: rect 10 5
            // 2 1 becomes (2,1) (10,1) (10,5) (2,5).
            return {{std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::min(y1, y2)},
                    {std::max(x1, x2), std::max(y1, y2)}, {std::min(x1, x2), std::max(y1, y2)}};
        }
        // A record without coordinates passes here as an empty list; the callers' minimum point
        // counts refuse it.
        if ((w.size() - at) % 2 != 0) fail("coordinates come in x y pairs");
        for (size_t i = at; i + 1 < w.size(); i += 2) p.push_back({number(w[i]), number(w[i + 1])});
        return p;
    }

    FixtureRecord base(const std::string& id, bool area) const {
        FixtureRecord r;
        r.pe_fixture_id = id;
        r.density = density_;
        r.friction = friction_;
        r.bounce = bounce_;
        // An explicit set wins over the kind's default. Without one, areas get areaFilter and
        // become sensors, and other fixtures get wallFilter and do not.
        r.filter = filter_.value_or(area ? areaFilter : wallFilter);
        r.isSensor = sensor_.value_or(area);
        r.sourceLine = line_;
        return r;
    }

    // The area is compared without its sign, so both windings are accepted, and the points are
    // stored in the order given.
    void addPolygon(const std::string& id, const Polygon& p, bool area) {
        if (p.size() < 3) fail("a polygon needs at least three points");
        if (p.size() > kMaxVertices) fail("a polygon has at most 8 points; split it");
        if (!isConvex(p)) fail("the polygon is not convex; split it");
        if (std::abs(signedArea(p)) < 0.01f) fail("the polygon has no area");
        FixtureRecord r = base(id, area);
        for (const Point& q : p) {
            r.shape.push_back(q.x);
            r.shape.push_back(q.y);
        }
        source_.fixtures.push_back(std::move(r));
    }

    void add(const std::string& id, const std::vector<std::string>& w, size_t at, bool area) {
        addPolygon(id, points(w, at), area);
    }

    // A thick wall along a polyline: every segment becomes one four-point wall with square caps, so
    // that neighbouring segments overlap at their joint and leave no gap.
    void band(const std::vector<std::string>& w) {
        if (w.size() < 2) fail("band needs a thickness");
        const float t = number(w[1]);
        if (t <= 0) fail("a band needs a positive thickness");
        const Polygon line = points(w, 2);
        if (line.size() < 2) fail("a band needs at least two points");
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Point a = line[i], b = line[i + 1];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            // Equal points have no direction, and the division below would be by zero.
            if (len == 0) fail("a band has two equal points in a row");
            // (dx, dy) is half the thickness along the segment; turned by a right angle it also
            // gives the sides. For band 4 0 0 10 0 it is (2,0), so the ends move out to (-2,0) and
            // (12,0) and the corners are (-2,2) (12,2) (12,-2) (-2,-2).
            const float dx = (b.x - a.x) / len * t / 2, dy = (b.y - a.y) / len * t / 2;
            const Point a2{a.x - dx, a.y - dy}, b2{b.x + dx, b.y + dy};
            addPolygon("levelWall",
                       {{a2.x - dy, a2.y + dx}, {b2.x - dy, b2.y + dx}, {b2.x + dy, b2.y - dx}, {a2.x + dy, a2.y - dx}},
                       false);
        }
    }

    std::string where_;
    int line_ = 0;
    CourseSource source_;
    float density_ = 2, friction_ = 0.3f, bounce_ = 0.3f;
    // Filter and sensor stay empty until a set record fills them, which lets base() choose a
    // default by kind.
    std::optional<FilterRecord> filter_;
    std::optional<bool> sensor_;
};

}  // namespace

CourseSource parseCourseSource(std::string_view text, const std::string& name) {
    return Parser(name, name).run(text);
}

CourseSource loadCourseSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CourseSourceError(file.string(), 0, "cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parser(file.string(), file.stem().string()).run(ss.str());
}

// A missing directory gives an empty list, but one file that fails to parse ends the whole load
// with its error.
std::vector<CourseSource> loadCourseSources(const std::filesystem::path& dir) {
    std::vector<CourseSource> out;
    if (!std::filesystem::is_directory(dir)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".course") out.push_back(loadCourseSource(e.path()));
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

}  // namespace tov
