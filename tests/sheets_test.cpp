// The ball and digit sheet data at their three resolutions.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/image_sheets.h"
#include "assets/sheet_data.h"
#include "engine/renderer.h"

namespace tov {
namespace {

// Each row gives a sheet function, its frame count, its size at 1x, 2x and 4x, and its first
// frame's name. Sizes are written out because the ball sheet does not double: 362 is 340 + 22
// across, so 2x is 680 + 22 = 702 and 4x is 1360 + 22 = 1382.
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
            // Fatal, since a wrong count would make the frame checks below meaningless.
            ASSERT_EQ(static_cast<int>(m.getSheet().frames.size()), c.frames);
            // Only the larger variants carry a suffix: the ball's first frame is "ball" at 1x and
            // "ball@2x" at 2x. Frame indices count from 1.
            const std::string suffix = r == 1 ? "" : "@" + std::to_string(r) + "x";
            EXPECT_EQ(m.getFrameIndex(c.first + suffix), 1);
            // Every frame lies inside its sheet and no two frames overlap.
            const auto& fr = m.getSheet().frames;
            for (size_t i = 0; i < fr.size(); ++i) {
                EXPECT_GE(fr[i].x, 0);
                EXPECT_GE(fr[i].y, 0);
                EXPECT_LE(fr[i].x + fr[i].width, w);
                EXPECT_LE(fr[i].y + fr[i].height, h);
                // Running k below i compares each pair once and never a frame with itself.
                for (size_t k = 0; k < i; ++k) {
                    // Two rectangles are apart if one ends at or before the other's start on
                    // either axis, so frames that share an edge pass.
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
    // Vector positions count from 0, so this is frame 15. Its 36 columns start 1 into a 38 wide
    // source, leaving 1 trimmed column on the right as well.
    const SheetFrame& ripple = ball[14];  // rippleBall1
    EXPECT_TRUE(ripple.trimmed);
    EXPECT_EQ(ripple.width, 36);
    EXPECT_EQ(ripple.sourceWidth, 38);
    EXPECT_EQ(ripple.sourceX, 1);
    const SheetFrame& last = ball[20];  // rippleBall7
    EXPECT_EQ(last.width, 32);
    EXPECT_EQ(last.sourceX, 3);
    // Trim offsets scale evenly with the resolution, 3 * 4 = 12, although the sheet's own width
    // does not.
    EXPECT_EQ(ballSheet(4).getSheet().frames[20].sourceX, 12);

    const auto& dash = numberSheet().getSheet().frames[10];
    EXPECT_EQ(numberSheet().getFrameIndex("null"), 11);
    // Digits start with "0" at index 1, so digit d is at d + 1. An unknown name gives an empty
    // optional rather than an error.
    EXPECT_EQ(numberSheet().getFrameIndex("7"), 8);
    EXPECT_EQ(numberSheet().getFrameIndex("x"), std::nullopt);
    EXPECT_EQ(dash.width, 16);
    EXPECT_EQ(dash.height, 11);
    EXPECT_EQ(dash.sourceX, 2);
    EXPECT_EQ(dash.sourceY, 13);
    EXPECT_EQ(dash.sourceWidth, 21);
    EXPECT_EQ(dash.sourceHeight, 37);
}

// Keeps the texture coordinates a sprite asks for, and hands out a texture of one variant.
class RecordingRenderer : public eng::Renderer {
public:
    explicit RecordingRenderer(eng::TextureRef texture) : texture_(texture) {}
    const eng::Affine& contentToPixels() const override { return identity_; }
    float pixelsPerUnit() const override { return static_cast<float>(texture_.resolution); }
    // Whatever name is asked for, the answer is the variant under test, so the sprite has to fit
    // its texture coordinates to that image.
    eng::TextureRef image(const std::string&) override { return texture_; }
    eng::TextureRef text(const std::string&, int, const std::string&) override { return {}; }
    // Replaces the earlier batch, so the bounds taken after a draw come from its last call alone.
    void triangles(const eng::TextureRef*, const std::vector<eng::Vertex>& v, const std::vector<int>&) override {
        vertices = v;
    }
    void pushClip(eng::Vec2, eng::Vec2) override {}
    void popClip() override {}

    std::vector<eng::Vertex> vertices;

private:
    eng::TextureRef texture_;
    eng::Affine identity_{};
};

// The ball sheets are packed with a border of fixed width, so each image is sampled by its own
// frame rectangles; the digit sheets scale evenly. Either way every frame samples exactly its
// pixels in the image loaded, and sits where the base frame does.
TEST(Sheets, SpritesSampleTheFramesOfTheImageLoaded) {
    const ImageSheets sheets = makeImageSheets();
    const struct {
        std::shared_ptr<const eng::ImageSheet> sheet;
        const SheetModule& (*data)(int);
    } cases[] = {{sheets.ball, ballSheet}, {sheets.numbers, numberSheet}};
    for (const auto& c : cases) {
        for (int resolution : {1, 2, 4}) {
            const SheetData& packed = c.data(resolution).getSheet();
            RecordingRenderer r({0, packed.sheetContentWidth, packed.sheetContentHeight, resolution});
            std::vector<eng::SpriteSequence> stills;
            // One single-frame sequence per frame, named by its number, lets the loop below pick
            // frame i with setSequence.
            for (int i = 1; i <= static_cast<int>(packed.frames.size()); ++i) stills.push_back({std::to_string(i), {i}});
            eng::Sprite sprite(c.sheet, stills);
            for (int i = 1; i <= static_cast<int>(packed.frames.size()); ++i) {
                SCOPED_TRACE(c.sheet->file + " @" + std::to_string(resolution) + " frame " + std::to_string(i));
                ASSERT_TRUE(sprite.setSequence(std::to_string(i)));
                sprite.draw(r, {}, 1);
                ASSERT_FALSE(r.vertices.empty());
                // The starting bounds lie far outside any real coordinate, so the first vertex
                // replaces them all.
                float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f, x0 = 1e9f;
                for (const eng::Vertex& v : r.vertices) {
                    u0 = std::min(u0, v.uv.x), v0 = std::min(v0, v.uv.y);
                    u1 = std::max(u1, v.uv.x), v1 = std::max(v1, v.uv.y);
                    x0 = std::min(x0, v.p.x);
                }
                const SheetFrame& f = packed.frames[i - 1];
                // Texture coordinates are fractions of the sheet, so multiplying by its size gives
                // back pixels to compare with the packed rectangle.
                EXPECT_NEAR(u0 * packed.sheetContentWidth, f.x, 1e-3);
                EXPECT_NEAR(v0 * packed.sheetContentHeight, f.y, 1e-3);
                EXPECT_NEAR(u1 * packed.sheetContentWidth, f.x + f.width, 1e-3);
                EXPECT_NEAR(v1 * packed.sheetContentHeight, f.y + f.height, 1e-3);
                // Position is checked against the 1x frame at every resolution, because a sharper
                // image must not move or resize the sprite.
                const SheetFrame& base = c.data(1).getSheet().frames[i - 1];
                const float fullW = base.trimmed ? base.sourceWidth : base.width;
                // The untrimmed frame is centred on x = 0 and the kept part starts sourceX into
                // it. Frame 15 of the ball sheet starts at -19 + 1 = -18, an untrimmed 32 wide
                // frame at -16.
                EXPECT_NEAR(x0, -fullW * 0.5f + (base.trimmed ? base.sourceX : 0), 1e-3);
            }
        }
    }
}

TEST(Sheets, SequencesPointAtRealFrames) {
    for (const auto& s : ballSequences())
        for (int f : s.frames) EXPECT_TRUE(f >= 1 && f <= 30) << s.name;
    const auto& digits = digitSequences();
    // Fatal, because the fixed positions read below need all eleven entries.
    ASSERT_EQ(digits.size(), 11u);
    EXPECT_EQ(digits[7].name, "7");
    EXPECT_EQ(digits[7].frames, std::vector<int>{8});
    EXPECT_EQ(digits[10].name, "null");
}

}  // namespace
}  // namespace tov
