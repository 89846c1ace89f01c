#pragma once
// The course geometry module: shape name -> ordered fixture records, for course bodies and element bodies.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "courses/course_source.h"
#include "courses/element_tables.h"
#include "courses/hole_rules.h"

namespace tov {

using ShapeTable = std::map<std::string, std::vector<FixtureRecord>, std::less<>>;

// All course sources, parsed once; instances of the geometry module copy from it.
class CourseLibrary {
public:
    static std::shared_ptr<const CourseLibrary> load(const std::filesystem::path& dir);
    // Everything of a courses folder: the sources, the hole rules and the element tables.
    static std::shared_ptr<const CourseLibrary> fromSources(std::vector<CourseSource> sources, HoleRules rules,
                                                            ElementTables elements);

    const ShapeTable& shapes() const { return shapes_; }
    const CourseSource* source(std::string_view name) const;
    const HoleRules& rules() const { return rules_; }
    const ElementTables& elements() const { return elements_; }

private:
    ShapeTable shapes_;
    std::map<std::string, CourseSource, std::less<>> sources_;
    HoleRules rules_;
    ElementTables elements_;
};

class PhysicsData {
public:
    explicit PhysicsData(ShapeTable data) : data_(std::move(data)) {}

    const ShapeTable& data() const { return data_; }
    bool has(std::string_view name) const { return data_.find(name) != data_.end(); }
    // The fixture records of a shape, in list order. Throws std::out_of_range for an unknown name.
    const std::vector<FixtureRecord>& get(std::string_view name) const;
    // The id of the record at a 1-based index; absent past the end of the list or for an unknown name.
    std::optional<std::string> getFixtureId(std::string_view name, int index) const;

private:
    ShapeTable data_;
};

// A fresh instance holding its own copy of the data, every shape coordinate and radius times scale.
PhysicsData physicsData(const CourseLibrary& library, float scale = 1);

}  // namespace tov
