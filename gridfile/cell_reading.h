// A cell read from a grid file open for reading, by its row and column.
#pragma once

#include <cstdint>
#include <optional>

namespace orolune::grid {

// The altitude in metres of the cell at (row, column) of the grid file open
// on `descriptor`, the position taken as gridCellOffset takes it (truncated,
// a column past the row's end running on into the next row). Nothing where
// the cell has no data, or where the file holds no such cell: a position
// before its start or beyond its end, or not a number. Reads at the cell's
// offset, so lookups share the descriptor without moving its position.
std::optional<std::uint16_t> readCellAltitude(int descriptor, double row, double column);

}  // namespace orolune::grid
