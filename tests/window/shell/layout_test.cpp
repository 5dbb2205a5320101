// The window's frame and controls: places and sizes at 96 dots per inch,
// colours, line shapes and the keyboard's tab order.
#include <QApplication>
#include <functional>
#include <string>

#include "tests/window/shell/started_window.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/label.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"

namespace {

// Pairs a control's name, which is used in failure messages, with a function that picks that
// control from the window and the rectangle it must occupy.
struct Place {
    const char* control;
    std::function<QWidget*(Conrtol&)> of;
    QRect pixels;  // at 15 twips per pixel
};

// The same table drives both placement tests. Cross and Staff start at x 8 and x 360 with a width
// of 345, so the right column ends at 705, inside the 712-pixel client width. Map ends at 120 +
// 441 = 561, and Quit ends at 520 + 41 = 561.
const Place kPlaces[] = {
    {"Cross", [](Conrtol& w) { return w.Cross; }, QRect(8, 8, 345, 105)},
    {"Map", [](Conrtol& w) { return w.Map; }, QRect(8, 120, 345, 441)},
    {"Staff", [](Conrtol& w) { return w.Staff; }, QRect(360, 8, 345, 105)},
    {"ToneList", [](Conrtol& w) { return w.ToneList; }, QRect(360, 128, 345, 136)},
    {"Msg", [](Conrtol& w) { return w.Msg; }, QRect(368, 280, 337, 177)},
    {"Resize", [](Conrtol& w) { return w.Resize; }, QRect(368, 472, 337, 41)},
    {"Quit", [](Conrtol& w) { return w.Quit; }, QRect(368, 520, 337, 41)},
};

// Checks a window that was built but not shown, so the places come from construction alone.
TEST(WindowLayout, ControlsSitInTheirPlaces) {
    OroluneWindow window;
    for (const Place& place : kPlaces) {
        QWidget* control = place.of(window);
        EXPECT_EQ(control->parentWidget(), &window) << place.control;
        EXPECT_EQ(control->geometry(), place.pixels) << place.control;
    }
}

// Showing the window must leave every control at the place it was given when the window was built.
TEST_F(StartedWindowTest, ControlsKeepTheirPlacesWhenShown) {
    show();
    for (const Place& place : kPlaces)
        EXPECT_EQ(place.of(*window)->geometry(), place.pixels) << place.control;
}

// The minimum size and the maximum size both equal the current size, so the user cannot resize the
// window.
TEST_F(StartedWindowTest, ClientAreaIsFixed) {
    show();
    EXPECT_EQ(window->size(), QSize(712, 575));
    EXPECT_EQ(window->minimumSize(), QSize(712, 575));
    EXPECT_EQ(window->maximumSize(), QSize(712, 575));
}

TEST(WindowLayout, PictureBoxColours) {
    OroluneWindow window;
    // QImage::pixel returns ARGB, so 0xFF0000FF is opaque blue.
    EXPECT_EQ(window.Cross->picture().pixel(0, 0), 0xFF0000FFu);  // blue
    EXPECT_EQ(window.Staff->picture().pixel(0, 0), 0xFFFFFFFFu);  // white
    // Clearing erases to the same colours.
    window.Cross->clear();
    window.Staff->clear();
    EXPECT_EQ(window.Cross->picture().pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(window.Staff->picture().pixel(0, 0), 0xFFFFFFFFu);
}

// Both line shapes are children of Map, start hidden and keep their endpoints as given.
TEST(WindowLayout, LineShapesLieHiddenOverTheMap) {
    OroluneWindow window;
    EXPECT_EQ(window.CrossLine->parentWidget(), window.Map);
    EXPECT_EQ(window.TargetLine->parentWidget(), window.Map);
    EXPECT_FALSE(window.CrossLine->shown());
    EXPECT_FALSE(window.TargetLine->shown());
    // A rectangle built from two points keeps them as its corners, so comparing it checks both
    // endpoints at once.
    EXPECT_EQ(QRectF(QPointF(window.CrossLine->X1, window.CrossLine->Y1),
                     QPointF(window.CrossLine->X2, window.CrossLine->Y2)),
              QRectF(QPointF(4200, 1200), QPointF(1080, 6000)));
    EXPECT_EQ(QRectF(QPointF(window.TargetLine->X1, window.TargetLine->Y1),
                     QPointF(window.TargetLine->X2, window.TargetLine->Y2)),
              QRectF(QPointF(840, 1080), QPointF(3840, 5760)));
    // The line shape covers the whole Map area of 345 by 441 pixels.
    EXPECT_EQ(window.CrossLine->geometry(), QRect(0, 0, 345, 441));
}

TEST(WindowLayout, MapEventsAndButtonsAreWired) {
    OroluneWindow window;
    // Each handler is a function object that must not be empty, which shows that the window has
    // attached something to it.
    EXPECT_TRUE(window.Map->onPress);
    EXPECT_TRUE(window.Map->onMove);
    EXPECT_TRUE(window.Map->onRelease);
    EXPECT_TRUE(window.Resize->onClick);
    EXPECT_TRUE(window.Quit->onClick);
    EXPECT_TRUE(window.ToneList->onClick);
}

// Tab moves the focus Cross, Map, Quit, Staff, ToneList, Resize and round
// again; the label takes no focus.
TEST_F(StartedWindowTest, TabOrder) {
    show();
    // The window is made active before focus is set, so that setFocus and the Tab keys act on it.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Cross->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window->Cross);
    std::vector<QWidget*> visited{window->Cross};
    // Six Tabs starting from Cross visit the other five controls and return to Cross, so seven
    // widgets are recorded.
    for (int i = 0; i < 6; ++i) {
        // Each Tab is sent to whichever widget has focus now, just as the keyboard would send it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected{window->Cross, window->Map,      window->Quit,
                                         window->Staff, window->ToneList, window->Resize,
                                         window->Cross};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(window->Msg->focusPolicy(), Qt::NoFocus);
}

}  // namespace
