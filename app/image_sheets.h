#pragma once
// The sprite sheets every scene shows (the ball's looks, the digits), made once for the game from
// the sheet data.
#include <memory>
#include <string>

#include "assets/sheet_data.h"
#include "engine/display.h"

namespace tov {

struct ImageSheets {
    std::shared_ptr<const eng::ImageSheet> ball, numbers;
};
ImageSheets makeImageSheets();

// A sheet from its data at resolution 1, 2 and 4 (`module(resolution)`), drawn from `file` and its
// "@2x" and "@4x" variants.
std::shared_ptr<const eng::ImageSheet> imageSheet(const SheetModule& (*module)(int), const std::string& file);

}  // namespace tov
