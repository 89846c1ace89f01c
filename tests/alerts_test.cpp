// The game's own alert: one at a time, on top, answered once by one of its buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/alerts.h"

namespace eng {
namespace {

// A stand-alone text measure that needs no font file: each letter is half the font size wide, so
// "Quit?" at size 20 measures 5 * 20 / 2 = 50.
Alerts::TextWidth byLetters() {
    return [](const std::string&, float size, const std::string& t) { return t.size() * size / 2; };
}

// Compares by pointer, so it holds only when this very view is a child of the stage; a null view
// counts as not shown.
bool shows(const Group& stage, const AlertView* view) {
    return view && std::find(stage.children().begin(), stage.children().end(), view->view()) != stage.children().end();
}

TEST(Alerts, AnsweredOnceByAButtonInRangeThenGoneFromTheStage) {
    Group stage;
    Alerts alerts(stage, "font", byLetters());
    std::vector<int> answers;
    alerts.show("Quit?", "Leave the game?", {"Yes", "No"}, [&](int n) { answers.push_back(n); });
    const AlertView* view = alerts.view();
    EXPECT_TRUE(shows(stage, view));
    EXPECT_EQ(alerts.title(), "Quit?");
    // Buttons count from 1, so with two buttons 0 and 3 are the nearest numbers out of range. Both
    // must be refused without closing the alert.
    EXPECT_FALSE(alerts.answer(0));
    EXPECT_FALSE(alerts.answer(3));
    EXPECT_TRUE(alerts.open());
    EXPECT_TRUE(alerts.answer(2));
    EXPECT_FALSE(alerts.answer(2));  // answered once
    EXPECT_EQ(answers, (std::vector<int>{2}));
    EXPECT_FALSE(alerts.open());
    EXPECT_EQ(alerts.title(), "");
    EXPECT_TRUE(stage.children().empty());
}

TEST(Alerts, ANewAlertReplacesTheOpenOneAndMayOpenFromAnAnswer) {
    Group stage;
    Alerts alerts(stage, "font", byLetters());
    int firstAnswered = 0, secondAnswered = 0;
    alerts.show("One", "", {"OK"}, [&](int) { ++firstAnswered; });
    alerts.show("Two", "", {"Again", "Stop"}, [&](int n) {
        ++secondAnswered;
        // Opens an alert while the answer to "Two" is still being handled. This works only if the
        // answered alert is closed before its callback runs; closing it afterwards would take
        // "Three" away.
        if (n == 1) alerts.show("Three", "", {"OK"}, nullptr);
    });
    EXPECT_EQ(stage.children().size(), 1u);  // the first one's view is gone, unanswered
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_EQ(firstAnswered, 0);
    EXPECT_EQ(secondAnswered, 1);
    EXPECT_EQ(alerts.title(), "Three");
    EXPECT_TRUE(shows(stage, alerts.view()));
    EXPECT_EQ(stage.children().size(), 1u);
    EXPECT_TRUE(alerts.answer(1));  // no callback to call
    EXPECT_FALSE(alerts.open());
}

TEST(Alerts, StaysOnTopOfWhatIsAddedAfterIt) {
    Group stage;
    Alerts alerts(stage, "font", byLetters());
    alerts.show("Quit?", "", {"Yes", "No"}, nullptr);
    stage.insert(std::make_shared<Circle>(4));
    alerts.keepOnTop();
    // Children are drawn in order, so the last one is on top; without `keepOnTop` that would be
    // the circle.
    EXPECT_EQ(stage.children().back(), alerts.view()->view());
}

}  // namespace
}  // namespace eng
