/*
 * Gives each profile table test the real window set up as a user would meet it: a fresh temporary
 * folder holding the crafted header becomes the working directory, then the window is built,
 * loaded, shown and activated while the engine double answers altitudes from craftedTerrain.
 * TearDown undoes this in reverse. The helpers drive that window: press sends a key to whichever
 * widget holds focus, so focusMap or focusStaff first reactivates the main window and focuses its
 * target, and mouseDrag sends a press, one move and a release to the window's frame.
 */
#include "tests/window/table/table_window_fixture.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

#include "gridfile/grid_header.h"
#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/table/companion_windows.h"
#include "window/toolkit/picture_box.h"

namespace fs = std::filesystem;

double craftedTerrain(double row, double column) {
    if (row > 1300 && column < 400)
        return -1;
    const auto r = static_cast<int64_t>(row), c = static_cast<int64_t>(column);
    // Fractional rows and columns are truncated first; row 10, column 20 gives (70 + 60 + 200 %
    // 211) % 3500 = 330, and the outer modulo keeps every value below 3500.
    return static_cast<double>((r * 7 + c * 3 + (r * c) % 211) % 3500);
}

void TableWindowTest::SetUp() {
    // Numbers as written in English, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    engine_double::setAltitudeRule(craftedTerrain);
    // The window reads the grid's header beside the grid in its folder.
    folder =
        fs::temp_directory_path() / ("orolune-table-test-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "out.hdr") << orolune::grid::headerText(kCraftedBox);
    previousFolder = fs::current_path();
    fs::current_path(folder);
    // Built only after the working directory has moved, because the window reads the header beside
    // its grid in its own folder.
    window = std::make_unique<OroluneWindow>();
    window->load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Cross->setFocus();
}

void TableWindowTest::TearDown() {
    // The window goes first, while the altitude rule, locale and folder it may still touch are in
    // place.
    window.reset();
    engine_double::setAltitudeRule(nullptr);
    engine_double::clearCalls();
    QLocale::setDefault(QLocale::system());
    fs::current_path(previousFolder);
    fs::remove_all(folder);
}

void TableWindowTest::press(int key, Qt::KeyboardModifiers modifiers) {
    // Keys go to the current focus widget, not a fixed one, so after a table window takes focus a
    // test must refocus before pressing.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

void TableWindowTest::focusMap() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Map->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window->Map);
}

void TableWindowTest::focusStaff() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Staff->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window->Staff);
}

void TableWindowTest::mouseDrag(QPoint from, QPoint to) {
    QWindow* frame = window->windowHandle();
    const auto inFrame = [&](QPoint p) { return window->Map->mapTo(window.get(), p); };
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, inFrame(from));
    QTest::mouseMove(frame, inFrame(to));
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, inFrame(to));
}

ProfileTableWindow* TableWindowTest::table() const {
    return window->parts.companions->profileTable();
}
