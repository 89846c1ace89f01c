// The ball and digit sheet data at their three resolutions.
#include <gtest/gtest.h>

#include "assets/sheet_data.h"

namespace tov {
namespace {

TEST(Sheets, SizesFramesAndNamesAtEveryResolution) {
    struct Case {
        const SheetModule& (*sheet)(int);
        int frames;
        int w1, h1, w2, h2, w4, h4;
        const char* first;
    } cases[] = {
        {ballSheet, 30, 362, 116, 702, 224, 1382, 440, "ball"},
        {numberSheet, 11, 128, 128, 256, 256, 512, 512, "0"},
    };
    for (const Case& c : cases) {
        const int sizes[3][3] = {{1, c.w1, c.h1}, {2, c.w2, c.h2}, {4, c.w4, c.h4}};
        for (const auto& [r, w, h] : sizes) {
            const SheetModule& m = c.sheet(r);
            EXPECT_EQ(m.getSheet().sheetContentWidth, w);
            EXPECT_EQ(m.getSheet().sheetContentHeight, h);
            ASSERT_EQ(static_cast<int>(m.getSheet().frames.size()), c.frames);
            const std::string suffix = r == 1 ? "" : "@" + std::to_string(r) + "x";
            EXPECT_EQ(m.getFrameIndex(c.first + suffix), 1);
            // Every frame lies inside its sheet and no two frames overlap.
            const auto& fr = m.getSheet().frames;
            for (size_t i = 0; i < fr.size(); ++i) {
                EXPECT_GE(fr[i].x, 0);
                EXPECT_GE(fr[i].y, 0);
                EXPECT_LE(fr[i].x + fr[i].width, w);
                EXPECT_LE(fr[i].y + fr[i].height, h);
                for (size_t k = 0; k < i; ++k) {
                    const bool apart = fr[i].x >= fr[k].x + fr[k].width || fr[k].x >= fr[i].x + fr[i].width ||
                                       fr[i].y >= fr[k].y + fr[k].height || fr[k].y >= fr[i].y + fr[i].height;
                    EXPECT_TRUE(apart) << i + 1 << " overlaps " << k + 1;
                }
            }
        }
    }
}

TEST(Sheets, TrimsAndSizesOfNamedFrames) {
    const auto& ball = ballSheet().getSheet().frames;
    EXPECT_EQ(ball[0].width, 32);
    EXPECT_FALSE(ball[0].trimmed);
    const SheetFrame& ripple = ball[14];  // rippleBall1
    EXPECT_TRUE(ripple.trimmed);
    EXPECT_EQ(ripple.width, 36);
    EXPECT_EQ(ripple.sourceWidth, 38);
    EXPECT_EQ(ripple.sourceX, 1);
    const SheetFrame& last = ball[20];  // rippleBall7
    EXPECT_EQ(last.width, 32);
    EXPECT_EQ(last.sourceX, 3);
    EXPECT_EQ(ballSheet(4).getSheet().frames[20].sourceX, 12);

    const auto& dash = numberSheet().getSheet().frames[10];
    EXPECT_EQ(numberSheet().getFrameIndex("null"), 11);
    EXPECT_EQ(numberSheet().getFrameIndex("7"), 8);
    EXPECT_EQ(numberSheet().getFrameIndex("x"), std::nullopt);
    EXPECT_EQ(dash.width, 16);
    EXPECT_EQ(dash.height, 11);
    EXPECT_EQ(dash.sourceX, 2);
    EXPECT_EQ(dash.sourceY, 13);
    EXPECT_EQ(dash.sourceWidth, 21);
    EXPECT_EQ(dash.sourceHeight, 37);
}

TEST(Sheets, SequencesPointAtRealFrames) {
    for (const auto& s : ballSequences())
        for (int f : s.frames) EXPECT_TRUE(f >= 1 && f <= 30) << s.name;
    const auto& digits = digitSequences();
    ASSERT_EQ(digits.size(), 11u);
    EXPECT_EQ(digits[7].name, "7");
    EXPECT_EQ(digits[7].frames, std::vector<int>{8});
    EXPECT_EQ(digits[10].name, "null");
}

}  // namespace
}  // namespace tov
