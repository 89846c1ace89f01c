/*
 * Builds the shared course library from a courses folder and hands out scaled copies of its
 * geometry. The library is returned as a pointer to const, so its holders can share it, while each
 * PhysicsData owns a full copy of the shape table.
 */
#include "courses/physics_data.h"

#include <stdexcept>

namespace tov {

std::shared_ptr<const CourseLibrary> CourseLibrary::load(const std::filesystem::path& dir) {
    return fromSources(loadCourseSources(dir), HoleRules::load(dir), ElementTables::load(dir / "elements"));
}

std::shared_ptr<const CourseLibrary> CourseLibrary::fromSources(std::vector<CourseSource> sources, HoleRules rules,
                                                                ElementTables elements) {
    auto lib = std::make_shared<CourseLibrary>();
    lib->rules_ = std::move(rules);
    lib->elements_ = std::move(elements);
    // If two sources have the same name, the later one replaces the earlier in both maps. The
    // fixtures and the name are copied out before the source is moved from.
    for (auto& s : sources) {
        lib->shapes_[s.name] = s.fixtures;
        std::string name = s.name;
        lib->sources_.insert_or_assign(std::move(name), std::move(s));
    }
    return lib;
}

const CourseSource* CourseLibrary::source(std::string_view name) const {
    auto it = sources_.find(name);
    return it == sources_.end() ? nullptr : &it->second;
}

const std::vector<FixtureRecord>& PhysicsData::get(std::string_view name) const {
    auto it = data_.find(name);
    if (it == data_.end()) throw std::out_of_range("no course geometry named " + std::string(name));
    return it->second;
}

// Index 1 is the first record; of three records, index 3 is the last that gives an id.
std::optional<std::string> PhysicsData::getFixtureId(std::string_view name, int index) const {
    auto it = data_.find(name);
    if (it == data_.end() || index < 1 || index > static_cast<int>(it->second.size())) return std::nullopt;
    return it->second[index - 1].pe_fixture_id;
}

PhysicsData physicsData(const CourseLibrary& library, float scale) {
    ShapeTable copy = library.shapes();
    if (scale != 1) {
        for (auto& [name, records] : copy) {
            for (auto& r : records) {
                // A record with shape coordinates has only those scaled; the radius is scaled only
                // when the coordinate list is empty.
                if (!r.shape.empty()) {
                    for (float& v : r.shape) v *= scale;
                } else if (r.radius) {
                    *r.radius *= scale;
                }
            }
        }
    }
    return PhysicsData(std::move(copy));
}

}  // namespace tov
