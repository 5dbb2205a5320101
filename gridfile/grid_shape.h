#pragma once

#include <cstddef>
#include <cstdint>

namespace orolune::grid {

// The shape of the elevation grid the engine reads: row 0 is the north edge,
// column 0 the west edge, one unsigned 16-bit little-endian altitude per
// cell, row after row, nothing else in the file.
inline constexpr int kGridColumns = 1360;
inline constexpr int kGridRows = 1760;
inline constexpr std::size_t kGridCells = std::size_t{kGridColumns} * kGridRows;
inline constexpr std::size_t kGridBytes = kGridCells * 2;

// The cell value that marks "no data"; the map shows it as sea.
inline constexpr std::uint16_t kNoDataCell = 0xFFFF;

}  // namespace orolune::grid
