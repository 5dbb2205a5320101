#pragma once

#include <cstddef>
#include <cstdint>

#include "common/grid_format.h"

namespace orolune::terrain {

// The converter's names for the grid's shape, which common/grid_format.h
// defines for every part of Orolune.
inline constexpr int kGridColumns = orolune::grid::kColumns;
inline constexpr int kGridRows = orolune::grid::kRows;
inline constexpr std::size_t kGridCells = orolune::grid::kCells;
inline constexpr std::size_t kGridBytes = orolune::grid::kFileBytes;
inline constexpr std::uint16_t kNoDataCell = orolune::grid::kNoDataCell;
inline constexpr std::uint16_t kHighestAltitude = orolune::grid::kHighestAltitude;

}  // namespace orolune::terrain
