// Whether a frame needs drawing: every change to what the stage shows is seen, and an unchanged
// stage is not drawn again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/frame_state.h"

namespace eng {
namespace {

// Builds a small stage, changes one thing on it and checks that the change is noticed where it
// should be. FrameState::changed() compares the stage, background and size with those of the call
// before and remembers the new ones, so each call moves the comparison on and the order of calls
// matters. drawnObjectFingerprints() keeps nothing: it gives one number for each drawn object, and
// the test compares two lists itself. The order in which the constructor inserts objects is the
// drawing order that the last test's expectations rely on.
struct Stage {
    Group root;
    std::shared_ptr<Group> layer = make<Group>();
    std::shared_ptr<Image> image = make<Image>("ball.png", 10, 10);
    std::shared_ptr<Text> text = make<Text>("Par 2", "font", 12);
    std::shared_ptr<RoundedRect> panel = make<RoundedRect>(100, 40, 6);
    std::shared_ptr<Line> line = make<Line>(Vec2{0, 0}, Vec2{10, 0});
    std::shared_ptr<Sprite> ball = make<Sprite>(std::make_shared<ImageSheet>(),
                                                std::vector<SpriteSequence>{{"ball", {1}}, {"ballPower", {4}}});
    Stage() {
        root.insert(layer);
        layer->insert(image);
        layer->insert(text);
        root.insert(panel);
        root.insert(line);
        root.insert(ball);
    }
};

TEST(FrameState, EveryChangeToWhatIsShownIsSeenAndNothingElse) {
    // std::function gives the lambdas, each of its own type, one common type for the array. The
    // last entry alters no property of an object: it only puts the image above the text in their
    // layer, so the order has to count as well.
    const std::pair<const char*, std::function<void(Stage&)>> changes[] = {
        {"an image moved", [](Stage& s) { s.image->x += 0.5f; }},
        {"an image turned", [](Stage& s) { s.image->rotation = 10; }},
        {"a layer faded", [](Stage& s) { s.layer->alpha = 0.5f; }},
        {"a tint", [](Stage& s) { s.image->setFillColor(1, 0, 0); }},
        {"another file", [](Stage& s) { s.image->file = "megaball.png"; }},
        {"a text", [](Stage& s) { s.text->text = "Par 3"; }},
        {"a text colour", [](Stage& s) { s.text->color = {1, 0, 0, 1}; }},
        {"a panel's fill", [](Stage& s) { s.panel->fill.color = {0, 0, 1, 1}; }},
        {"a line's point", [](Stage& s) { s.line->points[1].x = 12; }},
        {"a sprite's frame", [](Stage& s) { s.ball->setSequence("ballPower"); }},
        {"hidden", [](Stage& s) { s.image->isVisible = false; }},
        {"removed", [](Stage& s) { s.text->removeSelf(); }},
        {"one more", [](Stage& s) { s.layer->insert(make<Circle>(3.0f)); }},
        {"restacked", [](Stage& s) { s.image->toFront(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // A new stage and state for each change, so no earlier change can be the reason for a
        // result.
        Stage s;
        FrameState state;
        ASSERT_TRUE(state.changed(s.root, {0, 0, 0, 1}, 960, 640)) << "the first frame is drawn";
        // Asking again without a change must give false. Otherwise the true expected after the
        // change would prove nothing.
        ASSERT_FALSE(state.changed(s.root, {0, 0, 0, 1}, 960, 640));
        change(s);
        EXPECT_TRUE(state.changed(s.root, {0, 0, 0, 1}, 960, 640));
        EXPECT_FALSE(state.changed(s.root, {0, 0, 0, 1}, 960, 640)) << "drawn once, then still";
    }
}

TEST(FrameState, TheBackgroundTheWindowsSizeAndAnExposeCountToo) {
    Stage s;
    FrameState state;
    ASSERT_TRUE(state.changed(s.root, {0, 0, 0, 1}, 960, 640));
    // Each call differs from the one before in one thing only: first the blue of the background,
    // then the size, then nothing.
    EXPECT_TRUE(state.changed(s.root, {0, 0, 0.2f, 1}, 960, 640));
    EXPECT_TRUE(state.changed(s.root, {0, 0, 0.2f, 1}, 1280, 800));
    EXPECT_FALSE(state.changed(s.root, {0, 0, 0.2f, 1}, 1280, 800));
    // Stage, colour and size all stay the same here, so only this call can make the next answer
    // true.
    state.invalidate();
    EXPECT_TRUE(state.changed(s.root, {0, 0, 0.2f, 1}, 1280, 800));
    // What is hidden does not count until it shows.
    s.image->isVisible = false;
    // Hiding the image is itself a change. This call takes it in, so the next one tests the move
    // of the hidden image alone.
    ASSERT_TRUE(state.changed(s.root, {0, 0, 0.2f, 1}, 1280, 800));
    s.image->x = 40;
    EXPECT_FALSE(state.changed(s.root, {0, 0, 0.2f, 1}, 1280, 800));
}

// The stage's drawn objects in order: image, text (both in the layer), panel, line, ball. A change
// shows in the objects it changes the pixels of, and only there.
TEST(FrameState, EachDrawnObjectChangesWithItselfAndTheGroupsAboveIt) {
    const struct {
        const char* what;
        std::function<void(Stage&)> change;
        // Its length is also the number of objects still drawn. Entries are compared by position,
        // so hiding the text moves the panel to place 1, where the text was, and every later place
        // differs too.
        std::vector<bool> changed;  // by object, in drawing order, after the change
    } cases[] = {
        {"the layer moved", [](Stage& s) { s.layer->x = 5; }, {true, true, false, false, false}},
        {"the layer faded", [](Stage& s) { s.layer->alpha = 0.5f; }, {true, true, false, false, false}},
        {"the stage scaled", [](Stage& s) { s.root.xScale = 2; }, {true, true, true, true, true}},
        {"a text", [](Stage& s) { s.text->text = "Par 3"; }, {false, true, false, false, false}},
        {"a panel's fill", [](Stage& s) { s.panel->fill.color = {0, 0, 1, 1}; }, {false, false, true, false, false}},
        {"a sprite's frame", [](Stage& s) { s.ball->setSequence("ballPower"); }, {false, false, false, false, true}},
        {"an object hidden", [](Stage& s) { s.text->alpha = 0; }, {false, true, true, true}},
        {"the layer hidden", [](Stage& s) { s.layer->isVisible = false; }, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        const auto before = drawnObjectFingerprints(s.root);
        ASSERT_EQ(before.size(), 5u);
        // Two calls on the same stage must agree, or a difference after the change could come from
        // the numbering itself.
        ASSERT_EQ(drawnObjectFingerprints(s.root), before) << "unchanged, the same numbers";
        c.change(s);
        const auto after = drawnObjectFingerprints(s.root);
        // Must hold before the loop, which uses one index for both lists. No case adds an object,
        // so the index stays within the earlier list too.
        ASSERT_EQ(after.size(), c.changed.size());
        for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] != before[i], c.changed[i]) << "object " << i;
    }
}

}  // namespace
}  // namespace eng
