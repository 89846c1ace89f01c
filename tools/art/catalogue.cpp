/*
 * Keeps drawings in a map by name and wraps the two kinds that need it: drawings designed for one
 * size, and sprite sheets. Plain and designed drawings both pass through the add that takes a
 * Drawing, which refuses duplicates. A sheet sets sheetSize and drawSheet but leaves draw empty,
 * so callers must test which is set.
 */
#include "tools/art/catalogue.h"

#include "tools/art/canvas.h"

namespace tov::art {

void Catalogue::add(const std::string& name, Draw draw) { add(name, Drawing{std::move(draw), {}, {}, {}}); }

void Catalogue::add(const std::string& name, Drawing drawing) {
    if (!drawings_.emplace(name, std::move(drawing)).second)
        throw ArtError("two drawings are named '" + name + "'");
}

void Catalogue::addDesigned(const std::string& name, double width, double height, Draw draw) {
    add(name, [width, height, draw = std::move(draw)](cairo_t* cr, double w, double h) {
        // Designed at 100 x 50 and asked for 200 x 50, it is scaled by 2 and 1, so strokes stretch
        // unevenly too.
        cairo_scale(cr, w / width, h / height);
        draw(cr, width, height);
    });
}

const Drawing* Catalogue::find(const std::string& name) const {
    const auto it = drawings_.find(name);
    // The pointer stays valid as more drawings are added, since map nodes do not move.
    return it == drawings_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalogue::names() const {
    std::vector<std::string> out;
    for (const auto& [name, drawing] : drawings_) out.push_back(name);
    return out;
}

Drawing spriteSheet(const std::string& name, SheetAt sheetAt, FrameDrawing drawFrame) {
    Drawing d;
    d.sheetSize = [sheetAt](int res) {
        const SheetData& s = sheetAt(res).getSheet();
        return std::pair{s.sheetContentWidth, s.sheetContentHeight};
    };
    d.drawSheet = [name, sheetAt, drawFrame = std::move(drawFrame)](cairo_t* cr, int res) {
        std::map<int, std::string> names;
        // Indices count from 1, so frames[0] is looked up as 1.
        for (const auto& [frame, index] : sheetAt(1).frameIndex()) names[index] = frame;
        const SheetData& sheet = sheetAt(res).getSheet();
        for (size_t i = 0; i < sheet.frames.size(); ++i) {
            const SheetFrame& f = sheet.frames[i];
            const auto frame = names.find(static_cast<int>(i) + 1);
            if (frame == names.end()) throw ArtError(name + ": frame " + std::to_string(i + 1) + " has no name");
            cairo_save(cr);
            cairo_rectangle(cr, f.x, f.y, f.width, f.height);
            cairo_clip(cr);
            // With f.x 10 and sourceX 4 the origin lands at 6, putting the kept part at 10, inside
            // the clip.
            cairo_translate(cr, f.x - (f.trimmed ? f.sourceX : 0), f.y - (f.trimmed ? f.sourceY : 0));
            cairo_scale(cr, res, res);
            const double w = (f.trimmed ? f.sourceWidth : f.width) / double(res);
            const double h = (f.trimmed ? f.sourceHeight : f.height) / double(res);
            drawFrame(cr, frame->second, w, h);
            cairo_restore(cr);
        }
    };
    return d;
}

}  // namespace tov::art
