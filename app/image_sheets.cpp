#include "app/image_sheets.h"

namespace tov {

std::shared_ptr<const eng::ImageSheet> imageSheet(const SheetModule& module, const std::string& file) {
    auto sheet = std::make_shared<eng::ImageSheet>();
    sheet->file = file;
    sheet->contentWidth = module.getSheet().sheetContentWidth;
    sheet->contentHeight = module.getSheet().sheetContentHeight;
    for (const SheetFrame& f : module.getSheet().frames)
        sheet->frames.push_back({f.x, f.y, f.width, f.height, f.trimmed, f.sourceX, f.sourceY, f.sourceWidth,
                                 f.sourceHeight});
    return sheet;
}

ImageSheets makeImageSheets() { return {imageSheet(ballSheet(), "ballSheet.png"), imageSheet(numberSheet(), "numberSheet.png")}; }

}  // namespace tov
