#pragma once
// Turning course geometry and sheet data into what the engine builds bodies and sprites from.
#include <memory>
#include <vector>

#include "app/image_sheets.h"
#include "assets/sheet_data.h"
#include "courses/course_source.h"
#include "engine/display.h"
#include "engine/physics.h"

namespace tov {

eng::Filter toFilter(const FilterRecord& f);
std::vector<eng::FixtureDef> toFixtures(const std::vector<FixtureRecord>& records);
// A width x height rectangle centred on the body's origin.
std::vector<eng::Vec2> boxPolygon(float width, float height);
eng::FixtureDef circleFixture(float radius, const FilterRecord& filter, bool isSensor, float density = 1,
                              float friction = 0.3f, float bounce = 0.2f);

std::vector<eng::SpriteSequence> spriteSequences(const std::vector<SheetSequence>& sequences);

// A HUD, panel or menu picture at (x, y), shown at half its source size.
std::shared_ptr<eng::Image> halfImage(const std::string& file, float width, float height, float x, float y);
// A sprite of the digit sheet showing `name` ("0".."9", or "null" for the dash) at half size.
std::shared_ptr<eng::Sprite> halfDigit(const ImageSheets& sheets, const std::string& name, float x, float y);

}  // namespace tov
