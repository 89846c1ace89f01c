/*
 * Converts course records and sheet data into engine fixtures, outlines and sprite sequences, and
 * makes pictures and digits at half size. No state is kept here: each call builds a new value or
 * shared object and hands it to the caller, who places it in a layer or passes it to the physics
 * world. Fixtures take one path, from record to definition, with their filter bits going through a
 * single conversion.
 */
#include "play/bodies.h"

namespace tov {

eng::Filter toFilter(const FilterRecord& f) { return {f.categoryBits, f.maskBits, f.groupIndex}; }

// Gives exactly one fixture per record, in the records' order. An empty list gives no fixtures.
std::vector<eng::FixtureDef> toFixtures(const std::vector<FixtureRecord>& records) {
    std::vector<eng::FixtureDef> out;
    out.reserve(records.size());
    for (const FixtureRecord& r : records) {
        eng::FixtureDef f;
        // The shape is a flat x, y, x, y list, read in pairs. Six numbers give three corners; an
        // odd number at the end is left out.
        for (size_t i = 0; i + 1 < r.shape.size(); i += 2) f.polygon.push_back({r.shape[i], r.shape[i + 1]});
        f.radius = r.radius.value_or(0);
        f.density = r.density;
        f.friction = r.friction;
        f.bounce = r.bounce;
        f.filter = toFilter(r.filter);
        f.isSensor = r.isSensor;
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<eng::Vec2> boxPolygon(float width, float height) {
    const float hw = width / 2, hh = height / 2;
    // The corners run round the box in turn: 20 x 10 gives (-10, -5), (10, -5), (10, 5), (-10, 5).
    return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
}

eng::FixtureDef circleFixture(float radius, const FilterRecord& filter, bool isSensor, float density, float friction,
                              float bounce) {
    eng::FixtureDef f;
    f.radius = radius;
    f.filter = toFilter(filter);
    f.isSensor = isSensor;
    f.density = density;
    f.friction = friction;
    f.bounce = bounce;
    return f;
}

std::vector<eng::SpriteSequence> spriteSequences(const std::vector<SheetSequence>& sequences) {
    std::vector<eng::SpriteSequence> out;
    for (const SheetSequence& s : sequences) out.push_back({s.name, s.frames, static_cast<double>(s.time), s.loopCount});
    return out;
}

std::shared_ptr<eng::Image> halfImage(const std::string& file, float width, float height, float x, float y) {
    auto img = eng::make<eng::Image>(file, width, height);
    img->x = x;
    img->y = y;
    img->xScale = img->yScale = 0.5f;
    return img;
}

std::shared_ptr<eng::Sprite> halfDigit(const ImageSheets& sheets, const std::string& name, float x, float y) {
    // The sprite gets all the digit sequences, so another digit can be shown later by setSequence
    // alone.
    auto d = std::make_shared<eng::Sprite>(sheets.numbers, spriteSequences(digitSequences()));
    d->setSequence(name);
    d->x = x;
    d->y = y;
    d->xScale = d->yScale = 0.5f;
    return d;
}

}  // namespace tov
