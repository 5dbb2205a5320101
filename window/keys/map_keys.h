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
#include <QObject>

#include "window/keys/view_history.h"
#include "window/keys/view_pan.h"
#include "window/shell/map_cells.h"
#include "window/shell/shown_view.h"

class Conrtol;

class MapKeys : public QObject {
    Q_OBJECT

public:
    // Follows every view `window` shows, whatever chose it: the history
    // keeps the new ones and the cursor goes back to the centre cell.
    explicit MapKeys(Conrtol& window);

    // Acts on one of the map's keys and says whether it was one.
    bool handleKey(const QKeyEvent& event);

    void zoomInto(MapCell cell);
    void zoomIntoCursorCell() { zoomInto(cursor_.cell()); }
    void moveCursor(int columns, int rows);
    void pan(PanDirection direction);
    void goBack();
    void reset();

    const MapCellCursor& cursor() const { return cursor_; }
    MapCellEdges cellEdges() const;
    const ViewHistory& history() const { return history_; }

signals:
    // After the cursor moved without a new view.
    void cursorMoved();

private:
    void viewShown(const ShownView& shown, ViewChange change);

    Conrtol& window_;
    ViewHistory history_;
    MapCellCursor cursor_;
};
