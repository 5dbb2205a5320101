/*
 * Places a longitude/latitude box on a grid. It tries the box as given, then the box shifted east
 * by each entry of kWholeTurns in order, and keeps the first view that reaches a grid cell.
 */
#include "tools/melody/box_on_grid.h"

#include <algorithm>

namespace melody_command {

std::optional<orolune::melody::View> viewOnGrid(const orolune::melody::LonLatBox& box,
                                                const orolune::melody::LonLatBox& grid) {
    const orolune::melody::View asItIs = orolune::melody::viewOfBox(box, grid);
    if (orolune::melody::viewMeetsGrid(asItIs))
        return asItIs;
    // The shifts are tried only when the box as given misses the grid, so a box that already
    // reaches it is never moved.
    for (const double turn : orolune::grid::kWholeTurns) {
        const orolune::melody::View view = orolune::melody::viewOfBox(box.shiftedEast(turn), grid);
        if (orolune::melody::viewMeetsGrid(view))
            return view;
    }
    return std::nullopt;
}

}  // namespace melody_command
