#pragma once
// Sprite-sheet data modules: frame rectangles of a packed sheet image, by index (from 1) and by name.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

struct SheetFrame {
    int x = 0, y = 0, width = 0, height = 0;  // rectangle in the sheet image, in pixels
    bool trimmed = false;                     // if so, the untrimmed frame is sourceWidth x sourceHeight
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

struct SheetData {
    std::vector<SheetFrame> frames;  // frames[0] is frame 1
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;
};

class SheetModule {
public:
    SheetModule(SheetData sheet, std::map<std::string, int, std::less<>> frameIndex)
        : sheet_(std::move(sheet)), frameIndex_(std::move(frameIndex)) {}
    const SheetData& getSheet() const { return sheet_; }
    // The 1-based index of a frame by name; absent for an unknown name.
    std::optional<int> getFrameIndex(std::string_view name) const {
        auto it = frameIndex_.find(name);
        if (it == frameIndex_.end()) return std::nullopt;
        return it->second;
    }
    const std::map<std::string, int, std::less<>>& frameIndex() const { return frameIndex_; }

private:
    SheetData sheet_;
    std::map<std::string, int, std::less<>> frameIndex_;
};

// A named animation cut from a sheet: frames (1-based), total time in ms (0 = a still), play count (0 = loop).
struct SheetSequence {
    std::string name;
    std::vector<int> frames;
    int time = 0;
    int loopCount = 0;
};

// The ball sheet at resolution 1 ("ballSheet"), 2 ("@2x") or 4 ("@4x").
const SheetModule& ballSheet(int resolution = 1);
// The digit sheet at resolution 1, 2 or 4.
const SheetModule& numberSheet(int resolution = 1);

// Sequences of the play scene.
const std::vector<SheetSequence>& ballSequences();
const std::vector<SheetSequence>& digitSequences();

}  // namespace tov
