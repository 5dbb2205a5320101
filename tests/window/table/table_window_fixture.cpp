#include "tests/window/table/table_window_fixture.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QWindow>
#include <cstdint>

#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/table/companion_windows.h"
#include "window/toolkit/picture_box.h"

double craftedTerrain(double row, double column) {
    if (row > 1300 && column < 400)
        return -1;
    const auto r = static_cast<int64_t>(row), c = static_cast<int64_t>(column);
    return static_cast<double>((r * 7 + c * 3 + (r * c) % 211) % 3500);
}

void TableWindowTest::SetUp() {
    // Numbers as written in English, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    engine_double::setAltitudeRule(craftedTerrain);
    window = std::make_unique<OroluneWindow>();
    window->parts.companions->readGridBox = [] { return std::optional(kCraftedBox); };
    window->load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Cross->setFocus();
}

void TableWindowTest::TearDown() {
    window.reset();
    engine_double::setAltitudeRule(nullptr);
    engine_double::clearCalls();
    QLocale::setDefault(QLocale::system());
}

void TableWindowTest::press(int key, Qt::KeyboardModifiers modifiers) {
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
