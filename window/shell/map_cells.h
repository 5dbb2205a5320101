// The map split into three by three cells for the keyboard: the view's
// pixels in thirds across and down, the digit of each cell as laid out on a
// numeric keypad (7 8 9 the north row, 1 2 3 the south), and the cell cursor
// that the arrow keys move.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

inline constexpr int kMapCellsAcross = 3;

// A cell by column (0 west to 2 east) and row (0 north to 2 south).
struct MapCell {
    int column = 1;
    int row = 1;
    bool operator==(const MapCell&) const = default;
};

inline constexpr MapCell kCentreCell{1, 1};

// The cell a digit 1–9 stands for; none for any other digit.
std::optional<MapCell> cellOfDigit(int digit);
// The digit that stands for a cell.
int digitOfCell(MapCell cell);

// The pixel edges of the cells: edge k of n pixels lies at RoundLong(k · n / 3),
// so edges 0 and 3 are the map's own edges.
class MapCellEdges {
public:
    MapCellEdges(double xDotWidth, double yDotWidth);
    int32_t column(int k) const { return columns_.at(k); }
    int32_t row(int k) const { return rows_.at(k); }

private:
    std::array<int32_t, kMapCellsAcross + 1> columns_{};
    std::array<int32_t, kMapCellsAcross + 1> rows_{};
};

// Where the cursor stands among the cells; a move past the outer cells stays
// on them.
class MapCellCursor {
public:
    MapCell cell() const { return cell_; }
    void move(int columns, int rows);
    void centre() { cell_ = kCentreCell; }

private:
    MapCell cell_ = kCentreCell;
};
