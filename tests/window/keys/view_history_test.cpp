// The history of views: back one step at a time, never past the first change.
#include "window/keys/view_history.h"

#include <gtest/gtest.h>

namespace {

ShownView step(double xBegin) {
    return ShownView{{xBegin, 0, xBegin + 10, 10}, xBegin - 1, 0, nullptr};
}

TEST(ViewHistory, StepsBackToEachEarlierView) {
    ViewHistory history;
    EXPECT_FALSE(history.stepBack()) << "nothing to go back to";
    history.record(step(100));
    history.record(step(200));
    history.record(step(300));
    ASSERT_EQ(history.size(), 3u);

    std::optional<ShownView> back = history.stepBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->view.xBegin, 200);
    EXPECT_EQ(back->svxBegin, 199);
    back = history.stepBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->view.xBegin, 100);
    EXPECT_EQ(history.size(), 1u);

    // From the first change there is no earlier view; the step stays.
    EXPECT_FALSE(history.stepBack());
    EXPECT_EQ(history.size(), 1u);
    history.clear();
    EXPECT_TRUE(history.empty());
}

}  // namespace
