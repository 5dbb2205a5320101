/*
 * Replays the map's keys on a stack of views whose bottom is the whole grid. press decodes a key
 * and pushes a new view for a zoom or a pan, pops for Backspace, or cuts back to the bottom for a
 * reset. It reports whether a region was chosen, the whole grid was shown again, or nothing
 * changed.
 */
#include "tests/e2e/key_views.h"

#include <algorithm>

#include "tests/e2e/rounding.h"

namespace e2e {

std::vector<int> cellEdges(double dots) {
    std::vector<int> edges;
    for (int k = 0; k <= 3; ++k)
        edges.push_back(roundLong(k * dots / 3));
    return edges;
}

std::optional<Cell> cellOfDigit(int digit) {
    if (digit < 1 || digit > 9)
        return std::nullopt;
    // Digit 7 gives column 0, row 0, the north-west cell; digit 1 gives column 0, row 2; digit 9
    // gives column 2, row 0.
    return Cell{(digit - 1) % 3, 2 - (digit - 1) / 3};
}

KeyViews::KeyViews(MapSize map) : map_(map), views_(1, View{}) {}

KeyViews::Change KeyViews::press(const std::string& key) {
    const auto chosen = [](bool moved) { return moved ? Change::Chosen : Change::None; };
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
        zoom(*cellOfDigit(key[0] - '0'));
        return Change::Chosen;
    }
    // On the whole grid, back and reset show it again all the same.
    if (key == "0" || key == "Home") {
        // Dropping the whole history means a Backspace right after a reset does nothing.
        views_.resize(1);
        return Change::Reset;
    }
    if (key == "BackSpace") {
        if (views_.size() == 1)
            return Change::None;
        views_.pop_back();
        // Going back to the whole grid counts as a reset, so the melody is left as it was.
        return views_.size() == 1 ? Change::Reset : Change::Chosen;
    }
    if (key == "shift+Left")
        return chosen(pan(-1, 0));
    if (key == "shift+Right")
        return chosen(pan(1, 0));
    if (key == "shift+Up")
        return chosen(pan(0, -1));
    if (key == "shift+Down")
        return chosen(pan(0, 1));
    return Change::None;
}

void KeyViews::zoom(Cell cell) {
    const std::vector<int> across = cellEdges(map_.xDots), down = cellEdges(map_.yDots);
    views_.push_back(viewAfterDrag(view(), map_, across[cell.column], down[cell.row],
                                   across[cell.column + 1], down[cell.row + 1]));
}

// A third of the view's width or height, less where the grid ends.
bool KeyViews::pan(int columns, int rows) {
    View v = view();
    // Moves by a third of the view, limited to the room left before the edge. For example, a view
    // from 0 to 300 moves 100 right but 0 left. The min and max cope with a begin larger than its
    // end.
    const auto step = [](double begin, double end, int sign, double size) {
        const double third = (end - begin) / 3 * sign;
        const double low = std::min(begin, end), high = std::max(begin, end);
        return third > 0 ? std::min(third, std::max(0.0, size - high))
                         : std::max(third, std::min(0.0, -low));
    };
    const double dx = columns ? step(v.xBegin, v.xEnd, columns, orolune::grid::kColumns) : 0;
    const double dy = rows ? step(v.yBegin, v.yEnd, rows, orolune::grid::kRows) : 0;
    // A pan that cannot move pushes nothing, so Backspace never steps through repeats of the same
    // view.
    if (dx == 0 && dy == 0)
        return false;
    v.xBegin += dx;
    v.xEnd += dx;
    v.yBegin += dy;
    v.yEnd += dy;
    views_.push_back(v);
    return true;
}

}  // namespace e2e
