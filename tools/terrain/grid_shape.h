#pragma once

#include <cstdint>

#include "gridfile/grid_shape.h"

namespace orolune::terrain {

using grid::kGridBytes;
using grid::kGridCells;
using grid::kGridColumns;
using grid::kGridRows;
using grid::kNoDataCell;

// The highest altitude a cell can carry, one below the no-data mark.
inline constexpr std::uint16_t kHighestAltitude = 0xFFFE;

}  // namespace orolune::terrain
