// A command button clicks by mouse and by keyboard, once per press.
#include "window/toolkit/command_button.h"

#include <QTest>
#include <gtest/gtest.h>

#include "window/toolkit/label.h"

namespace {

// Builds a visible 300 by 200 parent holding one placed, captioned button whose onClick counts
// clicks.
class CommandButtonTest : public testing::Test {
protected:
    void SetUp() override {
        parent.resize(300, 200);
        button = new toolkit::CommandButton(&parent);
        // place works in units of 15 per pixel: 150, 150, 1500, 600 becomes QRect(10, 10, 100,
        // 40).
        button->place(150, 150, 1500, 600);
        button->setCaption(QStringLiteral("終了"));
        button->onClick = [this] { ++clicks; };
        parent.show();
        // Waits until the window is exposed, so the simulated mouse and key events reach a shown
        // widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    QWidget parent;
    toolkit::CommandButton* button = nullptr;
    int clicks = 0;
};

TEST_F(CommandButtonTest, PlaceAndCaption) {
    EXPECT_EQ(button->geometry(), QRect(10, 10, 100, 40));
    EXPECT_EQ(button->text(), QStringLiteral("終了"));
}

TEST_F(CommandButtonTest, MouseClickClicksOnce) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// A press alone must not click; the click comes only with the release.
TEST_F(CommandButtonTest, MousePressAloneDoesNotClick) {
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

class CommandButtonKeyTest : public CommandButtonTest,
                             public testing::WithParamInterface<Qt::Key> {};

TEST_P(CommandButtonKeyTest, KeyClicksOnce) {
    QTest::keyClick(button, GetParam());
    EXPECT_EQ(clicks, 1);
}

// Space, Return and Enter must each click exactly once.
INSTANTIATE_TEST_SUITE_P(Keys, CommandButtonKeyTest,
                         testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter));

TEST(Label, WrapsItsCaptionToItsWidth) {
    QWidget parent;
    toolkit::Label label(&parent);
    label.place(0, 0, 1500, 3000);  // 100 pixels wide
    label.setCaption(
        QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
    EXPECT_TRUE(label.wordWrap());
    EXPECT_EQ(label.text(),
              QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
    const int oneLine = label.fontMetrics().height();
    // Taller than two lines at 100 pixels means the caption wraps onto at least three lines.
    EXPECT_GT(label.heightForWidth(100), 2 * oneLine);
    // A label must never take keyboard focus.
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
}

}  // namespace
