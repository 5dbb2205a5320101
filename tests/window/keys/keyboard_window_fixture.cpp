/*
 * Builds the fixture that keyboard tests share: an engine double answering from a made-up terrain,
 * a freshly opened window, and helpers that move focus, press keys and drag the mouse on the map.
 * SetUp installs the terrain before opening the window, and TearDown destroys the window before
 * removing the terrain and clearing the recorded calls. openWindow clears the calls last, so only
 * later actions are recorded. state() snapshots the view, the staff origins, the melody and copies
 * of the three pictures. The two expect functions compare such snapshots field by field, and call
 * lists in order.
 */
#include "tests/window/keys/keyboard_window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdint>

#include "window/shell/map_cells.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips.h"

// Rows above 1400 with columns below 300 give -1, a corner of sea. Other non-negative points give
// 0 to 2999 from their truncated row and column; for example, row 10 and column 20 give 370 + 460
// + 200 % 101 = 929.
double variedTerrain(double row, double column) {
    if (row > 1400 && column < 300)
        return -1;
    const auto r = static_cast<int64_t>(row), c = static_cast<int64_t>(column);
    return static_cast<double>((r * 37 + c * 23 + (r * c) % 101) % 3000);
}

void KeyboardWindowTest::SetUp() {
    engine_double::setAltitudeRule(variedTerrain);
    openWindow();
}

void KeyboardWindowTest::TearDown() {
    // The window goes first, while the altitude rule it was built with is still set.
    window.reset();
    engine_double::setAltitudeRule(nullptr);
    engine_double::clearCalls();
}

void KeyboardWindowTest::openWindow() {
    // The old window is destroyed before the new one is built, so only one exists at a time.
    window.reset();
    window = std::make_unique<OroluneWindow>(choices);
    window->load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Every tab helper and test starts from this known focus.
    window->Cross->setFocus();
    // Calls made while loading at start-up are dropped, so only later actions are recorded.
    engine_double::clearCalls();
}

void KeyboardWindowTest::tabToMap() {
    window->Cross->setFocus();
    // This relies on the map directly following the profile box in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->Map);
}

void KeyboardWindowTest::tabToStaff() {
    // This relies on the staff directly following the quit button in the tab order.
    window->Quit->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->Staff);
}

void KeyboardWindowTest::press(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

// Through the window, as the pointer's events come: the press is in the
// box, which then holds the pointer until the release, wherever that is. A
// press outside the box (no pointer could start a drag there) goes straight
// to the box's handlers, as the box would report it.
void KeyboardWindowTest::mouseDrag(QPoint from, QPoint to) {
    toolkit::PictureBox* map = window->Map;
    // Pixels are turned into twips, the units the box's handlers take.
    if (!map->rect().contains(from)) {
        const auto twipsX = [](int x) { return static_cast<float>(x) * toolkit::TPPX(); };
        const auto twipsY = [](int y) { return static_cast<float>(y) * toolkit::TPPY(); };
        map->onPress(Qt::LeftButton, 0, twipsX(from.x()), twipsY(from.y()));
        map->onMove(Qt::LeftButton, 0, twipsX(to.x()), twipsY(to.y()));
        map->onRelease(Qt::LeftButton, 0, twipsX(to.x()), twipsY(to.y()));
        return;
    }
    QWindow* frame = window->windowHandle();
    // Events go to the native window, so box pixels are mapped into window coordinates.
    const auto inFrame = [&](QPoint p) { return map->mapTo(window.get(), p); };
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, inFrame(from));
    QTest::mouseMove(frame, inFrame(to));
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, inFrame(to));
}

void KeyboardWindowTest::mouseDragOverCell(int digit) {
    const MapCellEdges edges(window->xDotWidth, window->yDotWidth);
    const MapCell cell = *cellOfDigit(digit);
    // The drag runs from the cell's top-left edge to the edges of the next column and row.
    mouseDrag(QPoint(edges.column(cell.column), edges.row(cell.row)),
              QPoint(edges.column(cell.column + 1), edges.row(cell.row + 1)));
}

void KeyboardWindowTest::clickResize() { QTest::mouseClick(window->Resize, Qt::LeftButton); }

WindowState KeyboardWindowTest::state() const {
    // Copies keep the snapshot unchanged by later drawing.
    return WindowState{window->currentView(),
                       window->svxBegin,
                       window->svyBegin,
                       window->noteDegree,
                       window->Map->picture().copy(),
                       window->Cross->picture().copy(),
                       window->Staff->picture().copy(),
                       window->CrossLine->shown()};
}

void expectSameState(const WindowState& keys, const WindowState& mouse) {
    EXPECT_DOUBLE_EQ(keys.view.xBegin, mouse.view.xBegin);
    EXPECT_DOUBLE_EQ(keys.view.yBegin, mouse.view.yBegin);
    EXPECT_DOUBLE_EQ(keys.view.xEnd, mouse.view.xEnd);
    EXPECT_DOUBLE_EQ(keys.view.yEnd, mouse.view.yEnd);
    EXPECT_DOUBLE_EQ(keys.svxBegin, mouse.svxBegin);
    EXPECT_DOUBLE_EQ(keys.svyBegin, mouse.svyBegin);
    EXPECT_EQ(keys.notes, mouse.notes) << "melody";
    EXPECT_TRUE(keys.map == mouse.map) << "map picture";
    EXPECT_TRUE(keys.cross == mouse.cross) << "profile picture";
    EXPECT_TRUE(keys.staff == mouse.staff) << "staff picture";
    EXPECT_EQ(keys.diagonalShown, mouse.diagonalShown);
}

void expectSameCalls(const std::vector<engine_double::Call>& keys,
                     const std::vector<engine_double::Call>& mouse) {
    // Sizes are checked first so the loop stays in range; each ASSERT stops at the first differing
    // call.
    ASSERT_EQ(keys.size(), mouse.size()) << "number of engine calls";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(keys[i].name, mouse[i].name) << "call " << i;
        ASSERT_EQ(keys[i].arguments, mouse[i].arguments) << "call " << i << " " << keys[i].name;
    }
}
