/*
 * Converts sheet data into the image sheets the engine draws from: resolution 1 supplies the base
 * frames and size, and the packings for 2 and 4 are added as variants.
 */
#include "app/image_sheets.h"

namespace tov {

namespace {

eng::SheetPacking packing(const SheetData& data) {
    eng::SheetPacking p;
    p.contentWidth = data.sheetContentWidth;
    p.contentHeight = data.sheetContentHeight;
    for (const SheetFrame& f : data.frames)
        p.frames.push_back({f.x, f.y, f.width, f.height, f.trimmed, f.sourceX, f.sourceY, f.sourceWidth, f.sourceHeight});
    return p;
}

}  // namespace

std::shared_ptr<const eng::ImageSheet> imageSheet(const SheetModule& (*module)(int), const std::string& file) {
    auto sheet = std::make_shared<eng::ImageSheet>();
    sheet->file = file;
    eng::SheetPacking base = packing(module(1).getSheet());
    // The frames are moved out of base, so only its two sizes may be read after this.
    sheet->frames = std::move(base.frames);
    sheet->contentWidth = base.contentWidth;
    sheet->contentHeight = base.contentHeight;
    // The scale is the key of the map.
    for (int resolution : {2, 4}) sheet->variants[resolution] = packing(module(resolution).getSheet());
    return sheet;
}

ImageSheets makeImageSheets() {
    return {imageSheet(&ballSheet, "ballSheet.png"), imageSheet(&numberSheet, "numberSheet.png")};
}

}  // namespace tov
