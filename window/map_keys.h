// The map's keys, while the map has the focus: the arrows move a cursor over
// the view's three by three cells, a digit 1–9 (keypad layout, main row) or
// Enter on the cursor zooms into a cell, Shift with an arrow moves the view
// by a third, Backspace goes back one change of view, and 0 or Home does
// what 元のサイズ does.
//
// A zoom into a cell is the mouse's own drag over it, sent through the map
// box's handlers, so the keyboard and the mouse choose the same view with
// the same engine calls.
#pragma once

#include <QKeyEvent>
#include <functional>

#include "window/map_cells.h"
#include "window/view_history.h"
#include "window/view_pan.h"

class Conrtol;

class MapKeys {
public:
    explicit MapKeys(Conrtol& window);

    // Acts on one of the map's keys and says whether it was one.
    bool handleKey(const QKeyEvent& event);

    void zoomInto(MapCell cell);
    void zoomIntoCursorCell() { zoomInto(cursor_.cell()); }
    void moveCursor(int columns, int rows);
    void pan(PanDirection direction);
    void goBack();
    void reset();

    // The window tells these after every new view it shows, whatever chose it.
    void viewChosen();
    void viewReset();

    const MapCellCursor& cursor() const { return cursor_; }
    MapCellEdges cellEdges() const;
    const ViewHistory& history() const { return history_; }

    // After every new view (zoom, pan, back, reset, or the mouse's drag).
    std::function<void()> onViewShown;
    // After the cursor moved without a new view.
    std::function<void()> onCursorMoved;

private:
    ViewStep currentStep() const;
    void viewShown();

    Conrtol& window_;
    ViewHistory history_;
    MapCellCursor cursor_;
};
