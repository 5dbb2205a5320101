// A longitude/latitude box read as the converter reads it, and placed on a
// grid whichever way each counts its longitudes: 181 °E is -179 °E.
#pragma once

#include <optional>
#include <string>

#include "gridfile/longitude_wrap.h"
#include "melody/region.h"

namespace melody_command {

// The box with a west edge east of its east edge taken across 180°, its east
// edge moved a whole turn east: 179.5,-0.5,-179.5,0.5 is 179.5..180.5.
using orolune::grid::boxAcross180;

// The view of the box on a grid covering `grid`, in grid cells: the box as
// it is or moved by a whole turn, the first of these that reaches a cell of
// the grid; nothing when none does. The part of the view past the grid's
// edges has no data.
std::optional<orolune::melody::View> viewOnGrid(const orolune::melody::LonLatBox& box,
                                                const orolune::melody::LonLatBox& grid);

}  // namespace melody_command
