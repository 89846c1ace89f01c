// Golden pictures: fixed frames of the game drawn by the headless software renderer and compared
// with the pictures kept in tests/golden/. Every kind of thing on screen (images, sprites, text,
// shapes, the transforms of groups) shows in at least one of them, so a drawing that breaks or is
// skipped changes a frame.
//
// After a deliberate change of art, draw the frames again and commit them:
//   TOVARIN_RENEW_GOLDEN=1 build/tovarin_tests --gtest_filter='Golden.*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/tovarin.h"
#include "engine/picture.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::findButton;
using test::MenuRun;
using test::TempDir;
using test::TestGame;

// Small enough for the pictures to stay small in git, large enough for text to be legible.
constexpr int kWidth = 480, kHeight = 320;
// Channel gaps up to this much are rounding; beyond it a pixel counts as changed.
constexpr int kChannelTolerance = 8;
// The share of changed pixels a frame may have before it fails.
constexpr double kChangedShare = 0.0005;

const std::filesystem::path kGoldenDir = std::filesystem::path(TOVARIN_SOURCE_DIR) / "tests" / "golden";

// Takes the frame as it stands and compares it with its golden picture (or renews that picture).
void expectGolden(eng::Engine& engine, const std::string& name) {
    const auto out = std::filesystem::path(TOVARIN_ASSETS_DIR).parent_path() / "golden-out";  // in the build folder
    const auto shot = out / (name + ".png");
    ASSERT_TRUE(engine.screenshot(shot)) << name;
    const auto golden = kGoldenDir / (name + ".png");
    if (const char* renew = std::getenv("TOVARIN_RENEW_GOLDEN"); renew && *renew) {
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    const auto expected = eng::readPicture(golden);
    ASSERT_TRUE(expected) << "no golden picture " << golden;
    const auto actual = eng::readPicture(shot);
    ASSERT_TRUE(actual) << shot;
    const auto d = eng::comparePictures(*expected, *actual, kChannelTolerance);
    ASSERT_TRUE(d.sameSize) << name << ": " << actual->width << " x " << actual->height << " against "
                            << expected->width << " x " << expected->height;
    const int allowed = static_cast<int>(kChangedShare * expected->argb.size());
    EXPECT_LE(d.differingPixels, allowed)
        << name << ": " << d.differingPixels << " pixels changed (largest channel gap " << d.largestChannelGap
        << "); the frame is " << shot;
}

TEST(Golden, TheTitleAndTheHoleGridOfTheFirstCup) {
    MenuRun g(kWidth, kHeight);
    ASSERT_TRUE(g.settle());
    expectGolden(g.engine(), "title");
    for (const char* id : {"playButton", "season1", "buttonBeginner.png"}) {
        g.press(id);
        ASSERT_TRUE(g.settle()) << id;
    }
    expectGolden(g.engine(), "holes");
}

TEST(Golden, HoleOneWithAnAimDrawn) {
    TestGame g(1, kWidth, kHeight);
    g.frames(30);
    g.down(240, 150);
    g.move(225, 160);
    g.move(205, 170);
    expectGolden(g.engine(), "aim");
}

TEST(Golden, TheThreeStarPanel) {
    TestGame g(1, kWidth, kHeight);
    g.frames(5);
    g.drag(240, 160, 189, 160, 4);
    std::shared_ptr<eng::Button> next;
    for (int i = 0; i < 400 && !next; ++i) {
        g.frames(1);
        next = findButton(*g.engine().scenes().current()->view(), "nextRound");
    }
    ASSERT_TRUE(next) << "the hole did not end";
    g.frames(60);  // the panel and its stars have come in
    expectGolden(g.engine(), "stars");
}

TEST(Golden, ThePauseMenu) {
    TestGame g(1, kWidth, kHeight);
    g.frames(5);
    g.tap(480 - 18, 320 - 18);  // the pause button in the corner of the 480 x 320 screen
    g.frames(40);
    ASSERT_TRUE(g.hole().gamePaused);
    expectGolden(g.engine(), "pause");
}

}  // namespace
}  // namespace tov
