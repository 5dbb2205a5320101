/*
 * Converts between keypad digits and cells, computes the rounded pixel edges of the thirds, and
 * clamps the cursor's moves to the grid.
 */
#include "window/shell/map_cells.h"

#include <algorithm>

#include "melody/rounding.h"

// Digit 7 gives (7−1)/3 = 2 rows up from the south, so row 0 (north), and column 6 % 3 = 0 (west).
std::optional<MapCell> cellOfDigit(int digit) {
    if (digit < 1 || digit > 9)
        return std::nullopt;
    const int fromSouth = (digit - 1) / kMapCellsAcross;
    return MapCell{(digit - 1) % kMapCellsAcross, kMapCellsAcross - 1 - fromSouth};
}

// This is the inverse of cellOfDigit: cell (2, 2) gives 0 × 3 + 2 + 1 = 3.
int digitOfCell(MapCell cell) {
    return (kMapCellsAcross - 1 - cell.row) * kMapCellsAcross + cell.column + 1;
}

MapCellEdges::MapCellEdges(double xDotWidth, double yDotWidth) {
    for (int k = 0; k <= kMapCellsAcross; ++k) {
        columns_[k] = RoundLong(k * xDotWidth / kMapCellsAcross);
        rows_[k] = RoundLong(k * yDotWidth / kMapCellsAcross);
    }
}

// Each axis is clamped on its own, so a diagonal move at an edge still moves along the other axis.
void MapCellCursor::move(int columns, int rows) {
    cell_.column = std::clamp(cell_.column + columns, 0, kMapCellsAcross - 1);
    cell_.row = std::clamp(cell_.row + rows, 0, kMapCellsAcross - 1);
}
