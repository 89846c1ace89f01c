/*
 * Computes where the frames sit in the ball and digit sheets. Each sheet starts as a list of frame
 * specs at base size, is laid out for resolution 1, 2 or 4, and becomes a module of frames plus an
 * index from name to frame number. The order of the specs sets the frame numbers, and the
 * sequences at the end refer to those numbers, so specs and sequences must change together.
 */
#include "assets/sheet_data.h"

#include <stdexcept>

namespace tov {
namespace {

// How a frame looks before packing, at base resolution.
struct FrameSpec {
    std::string name;
    int width, height;
    bool trimmed = false;
    // Used only when trimmed is set: the size of the untrimmed picture and the frame's place in
    // it. A 36-wide frame at 1 in a 38-wide source leaves 1 on both sides.
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

std::string suffixFor(int resolution) {
    switch (resolution) {
        case 1: return "";
        case 2: return "@2x";
        case 4: return "@4x";
    }
    throw std::invalid_argument("sheet resolution must be 1, 2 or 4");
}

// x and y are already in pixels of the target resolution; only the sizes and source values from
// the spec are multiplied by s.
SheetFrame scaled(const FrameSpec& f, int x, int y, int s) {
    SheetFrame out;
    out.x = x;
    out.y = y;
    out.width = f.width * s;
    out.height = f.height * s;
    out.trimmed = f.trimmed;
    if (f.trimmed) {
        out.sourceX = f.sourceX * s;
        out.sourceY = f.sourceY * s;
        out.sourceWidth = f.sourceWidth * s;
        out.sourceHeight = f.sourceHeight * s;
    }
    return out;
}

SheetModule makeModule(const std::vector<FrameSpec>& specs, std::vector<SheetFrame> frames, int w, int h,
                       int resolution) {
    std::map<std::string, int, std::less<>> index;
    const std::string suffix = suffixFor(resolution);
    // Frame numbers count from 1, and names carry the resolution's suffix: the first ball frame is
    // "ball" at 1 and "ball@2x" at 2, both number 1.
    for (size_t i = 0; i < specs.size(); ++i) index[specs[i].name + suffix] = static_cast<int>(i) + 1;
    return SheetModule(SheetData{std::move(frames), w, h}, std::move(index));
}

// --- ball sheet --------------------------------------------------------------------------------

std::vector<FrameSpec> ballFrameSpecs() {
    std::vector<FrameSpec> f;
    auto plain = [&](const std::string& n) { f.push_back({n, 32, 32}); };
    auto ripple = [&](const std::string& n) { f.push_back({n, 36, 36, true, 1, 1, 38, 38}); };
    plain("ball");
    for (int i = 1; i <= 3; ++i) plain("ballBoostBall" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) plain("ballBoostBoth" + std::to_string(i));
    for (int i = 1; i <= 2; ++i) plain("ballBoostBothA" + std::to_string(i));
    for (int i = 1; i <= 2; ++i) plain("ballBoostBothB" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) plain("ballBoostPower" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) ripple("rippleBall" + std::to_string(i));
    f.push_back({"rippleBall7", 32, 32, true, 3, 3, 38, 38});  // the last ripple is smaller
    for (int i = 1; i <= 3; ++i) ripple("rippleBallBall" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) ripple("rippleBallBoth" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) ripple("rippleBallPower" + std::to_string(i));
    return f;
}

// Three rows of ten, each row five 32-wide frames then five 36-wide ones, 2 px border and spacing.
// At resolution s that packs into (22 + 340 s) x (8 + 108 s): 362 x 116, 702 x 224, 1382 x 440.
SheetModule buildBallSheet(int s) {
    const auto specs = ballFrameSpecs();
    std::vector<int> narrow, wide;
    // Gives 15 narrow and 15 wide frames, five of each per row. rippleBall7 is 32 wide, so it
    // lands among the narrow ones.
    for (size_t i = 0; i < specs.size(); ++i) (specs[i].width == 32 ? narrow : wide).push_back(static_cast<int>(i));
    std::vector<SheetFrame> frames(specs.size());
    for (int row = 0; row < 3; ++row) {
        int x = 2;
        const int y = 2 + row * (36 * s + 2);
        for (int k = 0; k < 10; ++k) {
            const int i = k < 5 ? narrow.at(row * 5 + k) : wide.at(row * 5 + (k - 5));
            // Stored at the spec's index, not in packing order, so the layout does not affect
            // frame numbers. At s = 1, rippleBall7 (number 21) is the last narrow frame, at x = 2
            // + 4 * 34 = 138, y = 2 + 2 * 38 = 78.
            frames[i] = scaled(specs[i], x, y, s);
            x += specs[i].width * s + 2;
        }
    }
    return makeModule(specs, std::move(frames), 22 + 340 * s, 8 + 108 * s, s);
}

// --- digit sheet -------------------------------------------------------------------------------

std::vector<FrameSpec> numberFrameSpecs() {
    std::vector<FrameSpec> f;
    for (int d = 0; d <= 9; ++d) f.push_back({std::to_string(d), 19, 35, true, 1, 1, 21, 37});
    f.push_back({"null", 16, 11, true, 2, 13, 21, 37});
    return f;
}

// Five digits a row on a 23 x 39 grid from (2, 2); the sheet is 128 x 128 times the resolution.
SheetModule buildNumberSheet(int s) {
    const auto specs = numberFrameSpecs();
    std::vector<SheetFrame> frames;
    for (size_t i = 0; i < specs.size(); ++i) {
        const int col = static_cast<int>(i) % 5, row = static_cast<int>(i) / 5;
        // Unlike the ball sheet, the gaps scale too. Digit 7 has column 2, row 1: (48, 41) at
        // resolution 1 and (96, 82) at 2.
        frames.push_back(scaled(specs[i], (2 + col * 23) * s, (2 + row * 39) * s, s));
    }
    return makeModule(specs, std::move(frames), 128 * s, 128 * s, s);
}

// One set of three sheets per builder (a template parameter, so each builder gets its own statics).
template <SheetModule (*build)(int)>
const SheetModule& pick(int resolution) {
    // The first call builds all three, whichever is asked for. Being static, they stay valid for
    // the references handed out.
    static const SheetModule r1 = build(1), r2 = build(2), r4 = build(4);
    switch (resolution) {
        case 1: return r1;
        case 2: return r2;
        case 4: return r4;
    }
    throw std::invalid_argument("sheet resolution must be 1, 2 or 4");
}

}  // namespace

const SheetModule& ballSheet(int resolution) { return pick<buildBallSheet>(resolution); }
const SheetModule& numberSheet(int resolution) { return pick<buildNumberSheet>(resolution); }

const std::vector<SheetSequence>& ballSequences() {
    // Frames are numbered from 1 in the order of ballFrameSpecs, so go by number, not by name:
    // "ballPower" shows frame 4, which is ballBoostBall3. The four drowning sequences differ in
    // their first three frames and share 18 to 21.
    static const std::vector<SheetSequence> seqs = {
        {"ball", {1}},
        {"ballPower", {4}},
        {"ballSwing", {14}},
        {"ballBoth", {7}},
        {"ballBoostBall", {2, 3, 4}, 300, 1},
        {"ballBoostPower", {12, 13, 14}, 300, 1},
        {"ballBoostPowerBall", {8, 9, 7}, 300, 1},
        {"ballBoostBallPower", {10, 11, 7}, 300, 1},
        {"ballBoostBallBack", {3, 2, 1}, 300, 1},
        {"ballBoostPowerBack", {13, 12, 1}, 300, 1},
        {"ballBoostBothBack", {6, 5, 1}, 300, 1},
        {"ballDrown", {15, 16, 17, 18, 19, 20, 21}, 600, 1},
        {"megaBallDrown", {22, 23, 24, 18, 19, 20, 21}, 600, 1},
        {"bothBallDrown", {25, 26, 27, 18, 19, 20, 21}, 600, 1},
        {"swingBallDrown", {28, 29, 30, 18, 19, 20, 21}, 600, 1},
    };
    return seqs;
}

const std::vector<SheetSequence>& digitSequences() {
    static const std::vector<SheetSequence> seqs = [] {
        std::vector<SheetSequence> s;
        // Digit d is frame d + 1, because numberFrameSpecs starts with 0; "null" follows as frame
        // 11.
        for (int d = 0; d <= 9; ++d) s.push_back({std::to_string(d), {d + 1}});
        s.push_back({"null", {11}});
        return s;
    }();
    return seqs;
}

}  // namespace tov
