#include "tools/melody/box_on_grid.h"

#include <algorithm>

namespace melody_command {

namespace {

// Whether any cell of the view lies inside the grid.
bool reachesTheGrid(const orolune::melody::View& v) {
    auto overlaps = [](double a, double b, double size) {
        const double low = std::min(a, b), high = std::max(a, b);
        return high >= 0 && low < size;
    };
    return overlaps(v.xBegin, v.xEnd, orolune::melody::kGridColumns) &&
           overlaps(v.yBegin, v.yEnd, orolune::melody::kGridRows);
}

}  // namespace

std::optional<orolune::melody::View> viewOnGrid(const orolune::melody::LonLatBox& box,
                                                const orolune::melody::LonLatBox& grid) {
    const orolune::melody::View asItIs = orolune::melody::viewOfBox(box, grid);
    if (reachesTheGrid(asItIs))
        return asItIs;
    for (const double turn : orolune::grid::kWholeTurns) {
        const orolune::melody::View view = orolune::melody::viewOfBox(box.shiftedEast(turn), grid);
        if (reachesTheGrid(view))
            return view;
    }
    return std::nullopt;
}

}  // namespace melody_command
