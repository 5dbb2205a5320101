// The marks of keyboard navigation, and a window that a mouse user sees as
// before: the frame, the cell outline and the note cursor show only after
// the keyboard moved, never enter the kept pictures, and vanish on a press.
#include "window/keys/keyboard_marks.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include "tests/window/keys/keyboard_window_fixture.h"
#include "window/keys/map_keys.h"
#include "window/keys/window_keyboard.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/outline_overlay.h"
#include "window/toolkit/picture_box.h"

namespace {

class KeyboardMarksTest : public KeyboardWindowTest {
protected:
    const KeyboardMarks& marks() const { return window->parts.keyboard->marks(); }
    bool anyMarkShown() const {
        return marks().mapFrame().isVisible() || marks().mapCell().isVisible() ||
               marks().staffNote().isVisible();
    }
    QImage grabWindow() const { return window->grab().toImage(); }
};

TEST_F(KeyboardMarksTest, NoneUntilTheKeyboardMoves) {
    EXPECT_FALSE(anyMarkShown());
    // A click gives the map the focus, and shows nothing.
    QTest::mouseClick(window->Map, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_EQ(QApplication::focusWidget(), window->Map);
    EXPECT_FALSE(anyMarkShown());
}

TEST_F(KeyboardMarksTest, TabShowsTheFrameAndTheCentreCell) {
    tabToMap();
    EXPECT_TRUE(marks().mapFrame().isVisible());
    EXPECT_TRUE(marks().mapCell().isVisible());
    EXPECT_FALSE(marks().staffNote().isVisible());
    // Around the box, clear of its picture: the box is 345 × 441 at (8, 120).
    EXPECT_EQ(window->Map->geometry(), QRect(8, 120, 345, 441));
    EXPECT_EQ(marks().mapFrame().geometry(), QRect(5, 117, 351, 447));
    EXPECT_EQ(marks().mapCell().geometry(), QRect(QPoint(115, 147), QPoint(229, 293)));

    press(Qt::Key_Right);
    EXPECT_EQ(marks().mapCell().geometry(), QRect(QPoint(230, 147), QPoint(344, 293)));
    press(Qt::Key_Up);
    EXPECT_EQ(marks().mapCell().geometry(), QRect(QPoint(230, 0), QPoint(344, 146)));
}

// After every change of view the cursor starts on the centre cell again.
TEST_F(KeyboardMarksTest, CursorReturnsToTheCentreAfterAChange) {
    tabToMap();
    const MapKeys& map = window->parts.keyboard->map();
    press(Qt::Key_Left);
    press(Qt::Key_7);
    EXPECT_EQ(map.cursor().cell(), kCentreCell);
    press(Qt::Key_Down);
    mouseDragOverCell(3);
    EXPECT_EQ(map.cursor().cell(), kCentreCell);
    press(Qt::Key_Down);
    press(Qt::Key_Backspace);
    EXPECT_EQ(map.cursor().cell(), kCentreCell);
}

TEST_F(KeyboardMarksTest, MarksFollowTheFocus) {
    tabToMap();
    press(Qt::Key_Tab);  // 終了
    EXPECT_FALSE(anyMarkShown());
    press(Qt::Key_Tab);  // the staff
    ASSERT_EQ(QApplication::focusWidget(), window->Staff);
    EXPECT_TRUE(marks().staffNote().isVisible());
    EXPECT_FALSE(marks().mapFrame().isVisible());
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), window->Map);
    EXPECT_TRUE(marks().mapFrame().isVisible());
}

TEST_F(KeyboardMarksTest, MousePressPutsThemAway) {
    tabToMap();
    ASSERT_TRUE(anyMarkShown());
    QTest::mousePress(window->Map, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_FALSE(anyMarkShown());
    QTest::mouseRelease(window->Map, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_FALSE(anyMarkShown()) << "the new view does not bring them back";
    press(Qt::Key_Right);
    EXPECT_TRUE(anyMarkShown()) << "a key of the map does";

    tabToStaff();
    ASSERT_TRUE(marks().staffNote().isVisible());
    QTest::mouseClick(window->ToneList->viewport(), Qt::LeftButton);
    EXPECT_FALSE(anyMarkShown()) << "a press elsewhere in the window too";
}

// The marks lie over the pictures; the kept pictures do not change.
TEST_F(KeyboardMarksTest, KeptPicturesStayClean) {
    const QImage map = window->Map->picture().copy();
    const QImage staff = window->Staff->picture().copy();
    const QImage before = grabWindow();
    tabToMap();
    press(Qt::Key_Right);
    EXPECT_NE(grabWindow(), before) << "the marks are seen";
    EXPECT_EQ(window->Map->picture(), map);
    tabToStaff();
    press(Qt::Key_End);
    EXPECT_NE(grabWindow(), before);
    EXPECT_EQ(window->Staff->picture(), staff);
}

// The whole window after a mouse drag is the same whether or not the
// keyboard was used before, and the same as without any keyboard marks.
TEST_F(KeyboardMarksTest, WindowAfterAMouseDragIsUnchanged) {
    tabToMap();
    press(Qt::Key_Right);
    tabToStaff();
    press(Qt::Key_Right);
    mouseDrag(QPoint(69, 50), QPoint(138, 100));
    const QImage afterKeys = grabWindow();

    openWindow();
    mouseDrag(QPoint(69, 50), QPoint(138, 100));
    const QImage mouseOnly = grabWindow();
    EXPECT_FALSE(anyMarkShown());

    EXPECT_EQ(afterKeys.size(), mouseOnly.size());
    EXPECT_TRUE(afterKeys == mouseOnly) << "no frame, outline or cursor after the drag";
}

}  // namespace
