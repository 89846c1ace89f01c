// The part of a frame that stood still is drawn once and copied under later frames: those frames
// must be the very pixels a whole drawing of the same moment gives.
#include <gtest/gtest.h>

#include <functional>

#include "engine/picture.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::TempDir;
using test::TestGame;

constexpr int kWidth = 480, kHeight = 320;

// Hole 19 (two sliding walls) with the ball struck, `after` frames past the stroke.
void strike(TestGame& g, int after) {
    g.frames(30);
    g.drag(240, 160, 170, 150, 4);
    g.frames(after);
}

eng::Picture shot(TestGame& g, const std::filesystem::path& file) {
    EXPECT_TRUE(g.engine().screenshot(file)) << file;
    auto p = eng::readPicture(file);
    EXPECT_TRUE(p) << file;
    return p ? *p : eng::Picture{};
}

TEST(StillLayer, FramesDrawnOverItAreTheFramesDrawnWhole) {
    TempDir out("still-layer");
    // Frames apart, the ball rolling and the walls sliding; after the fourth the course picture is
    // hidden, so the layer has to go and be drawn again.
    const std::vector<int> at = {2, 4, 6, 8, 10, 12, 14};
    constexpr size_t kHiddenFrom = 4;
    auto changeAt = [&](TestGame& g, size_t i) {
        if (i >= kHiddenFrom) g.hole().courseImage->isVisible = false;
    };

    TestGame layered(19, kWidth, kHeight);
    strike(layered, 0);
    int played = 0;
    std::vector<eng::Picture> frames;
    std::vector<size_t> held;
    for (size_t i = 0; i < at.size(); ++i) {
        layered.frames(at[i] - played);
        played = at[i];
        changeAt(layered, i);
        frames.push_back(shot(layered, out.path() / ("layered" + std::to_string(i) + ".png")));
        held.push_back(layered.engine().stillLayerObjects());
    }
    EXPECT_EQ(held[0], 0u) << "the first frame has nothing to compare with: drawn whole";
    EXPECT_GT(held[2], 0u) << "the course stood still while the ball rolled";
    EXPECT_GT(held[kHiddenFrom + 2], 0u) << "a layer again once the course stood still once more";

    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(at[i]) + " after the stroke");
        TestGame whole(19, kWidth, kHeight);
        strike(whole, at[i]);
        changeAt(whole, i);
        const eng::Picture expected = shot(whole, out.path() / ("whole" + std::to_string(i) + ".png"));
        ASSERT_EQ(whole.engine().stillLayerObjects(), 0u);
        const auto d = eng::comparePictures(expected, frames[i], 0);
        ASSERT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0) << "largest channel gap " << d.largestChannelGap;
    }
}

}  // namespace
}  // namespace tov
