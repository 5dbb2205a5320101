// Choosing a view by dragging on the map of a window on a screen of 192 dots
// per inch, where a pixel is 7.5 twips. The twips per pixel come from the
// screen and are kept for the life of a process: these tests run in a
// process of their own on such a screen (the offscreen platform at
// QT_FONT_DPI=192, Qt's high-DPI scaling off).
#include <gtest/gtest.h>

#include "tests/window/map/selection_fixture.h"
#include "window/toolkit/twips.h"

namespace {

// Where a pixel is not a whole number of twips, the press (whole pixels) and
// the release (plain division) disagree on a point: at 7.5 twips per pixel
// x = 750 is pixel 93 for the press and 100 for the release. The view spans
// the map's width and height in dots, as the window worked them out on this
// screen.
TEST_F(SelectionTest, PressAndReleaseDisagreeAtFractionalTwipsPerPixel) {
    ASSERT_EQ(toolkit::TPPX(), 7.5f) << "the screen is not at 192 dots per inch";
    ASSERT_EQ(toolkit::TPPY(), 7.5f) << "the screen is not at 192 dots per inch";
    const double columns = window->xDotWidth, rows = window->yDotWidth;
    drag(750, 750, 750, 750);
    EXPECT_DOUBLE_EQ(window->xBegin, 93 * 1360.0 / columns);
    EXPECT_DOUBLE_EQ(window->xEnd, 100 * 1360.0 / columns);
    EXPECT_DOUBLE_EQ(window->yBegin, 93 * 1760.0 / rows);
    EXPECT_DOUBLE_EQ(window->yEnd, 100 * 1760.0 / rows);
}

}  // namespace
