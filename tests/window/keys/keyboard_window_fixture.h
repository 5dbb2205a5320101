// The real window after its start-up, shown and active, with the engine
// double answering from a varied terrain and recording every call: what the
// keyboard tests drive by keys and by the mouse alike.
#pragma once

#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "melody/profile.h"
#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/window_assembly.h"

// Everything a change of view leaves in the window.
struct WindowState {
    orolune::melody::View view;
    double svxBegin = 0, svyBegin = 0;
    orolune::melody::Degrees notes{};
    QImage map, cross, staff;
    bool diagonalShown = false;
};

// Altitudes that differ from cell to cell and leave a corner of sea, so
// every region has its own map, profile and melody.
double variedTerrain(double row, double column);

class KeyboardWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh window in place of the current one.
    void openWindow();

    // Tab from the profile box (first in the order) to the map or the staff.
    void tabToMap();
    void tabToStaff();

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A mouse drag on the map between two of its pixels.
    void mouseDrag(QPoint from, QPoint to);
    // A mouse drag over the map cell of a digit, corner to corner.
    void mouseDragOverCell(int digit);
    void clickResize();

    WindowState state() const;
    static std::vector<engine_double::Call> engineCalls() { return engine_double::calls(); }
    static void forgetCalls() { engine_double::clearCalls(); }

    // How the windows opened from now on ask for files.
    FileChoices choices;
    std::unique_ptr<OroluneWindow> window;
};

void expectSameState(const WindowState& keys, const WindowState& mouse);
void expectSameCalls(const std::vector<engine_double::Call>& keys,
                     const std::vector<engine_double::Call>& mouse);
