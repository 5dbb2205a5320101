#include "tools/melody/box_on_grid.h"

#include <algorithm>

namespace melody_command {

namespace {

constexpr double kTurn = 360;

}  // namespace

orolune::melody::LonLatBox boxAcross180(const orolune::melody::LonLatBox& box) {
    orolune::melody::LonLatBox across = box;
    if (across.west > across.east)
        across.east += kTurn;
    return across;
}

std::optional<orolune::melody::View> viewOnGrid(const orolune::melody::LonLatBox& box,
                                                const orolune::melody::LonLatBox& grid) {
    for (const double shift : {0.0, -kTurn, kTurn}) {
        const orolune::melody::LonLatBox moved{box.west + shift, box.south, box.east + shift,
                                               box.north};
        const orolune::melody::View view = orolune::melody::viewOfBox(moved, grid);
        if (orolune::melody::viewMeetsGrid(view))
            return view;
    }
    return std::nullopt;
}

}  // namespace melody_command
