// The views that the map's keys choose, worked out from the window's rules
// as the user reads them: the view split into three by three cells on the
// map's pixels, a digit zooming into a cell as a drag over it from corner to
// corner, Shift with an arrow moving the view by a third and stopping at the
// grid's edge, Backspace going back through every change of view, and 0
// returning to the whole grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/view_model.h"

namespace e2e {

// Pixel edges of the three cells across (or down) a map `dots` pixels wide:
// RoundLong(k * dots / 3) for k = 0..3.
std::vector<int> cellEdges(double dots);

// The cell a digit 1-9 zooms into, laid out as on a numeric keypad: 7 8 9
// the north row, 1 2 3 the south one. Column and row count from 0.
struct Cell {
    int column = 0, row = 0;
};
std::optional<Cell> cellOfDigit(int digit);

class KeyViews {
public:
    explicit KeyViews(MapSize map = {});

    // What a key did to the view: nothing (a key the map ignores, a move that
    // cannot go further, back or reset on the whole grid), a region chosen
    // (zoom, pan, back to an earlier region), whose melody plays, or the
    // whole grid again, as 元のサイズ shows it: the melody stays as it was.
    enum class Change { None, Chosen, Reset };

    // Acts on a key as the map does while it has the focus: "1".."9", "0",
    // "Home", "BackSpace", "shift+Left", "shift+Right", "shift+Up", "shift+Down".
    Change press(const std::string& key);

    const View& view() const { return views_.back(); }

private:
    void zoom(Cell cell);
    bool pan(int columns, int rows);

    MapSize map_;
    std::vector<View> views_;  // the whole grid first, then every change
};

}  // namespace e2e
