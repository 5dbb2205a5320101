/*
 * Decides whether a requested box meets, crosses or lies wholly within a raster's extent. Copies
 * of the extent shifted by whole turns stand for the same longitudes.
 */
#include "tools/terrain/longitude_turns.h"

#include <algorithm>

#include "gridfile/longitude_wrap.h"

namespace orolune::terrain {
namespace {

constexpr double kTurn = grid::kTurnDegrees;
constexpr double kSlack = 1e-9;

}  // namespace

bool overlapsInSomeTurn(const GeoBox& box, const GeoBox& extent) {
    return box.intersects(extent) ||
           std::any_of(grid::kWholeTurns.begin(), grid::kWholeTurns.end(),
                       [&](double turn) { return box.shiftedEast(turn).intersects(extent); });
}

bool coversBox(const GeoBox& extent, const GeoBox& box) {
    if (box.south < extent.south - kSlack || box.north > extent.north + kSlack) {
        return false;
    }
    // An extent at least a whole turn wide holds every longitude, so only latitude can fail.
    if (extent.width() >= kTurn - kSlack) {
        return true;
    }
    // Walk east from the box's west edge through the extent's copies a turn
    // apart; each copy holds the walk up to its east edge.
    double reached = box.west;
    // Each step tries the shifts in ascending order, so one step may pass through several adjacent
    // copies. Example: extent 100..200, box 190..250. The first step reaches 200. The second finds
    // no copy starting at or before 200 that ends beyond it, and refuses.
    for (int step = 0; step < 3 && reached < box.east - kSlack; ++step) {
        bool advanced = false;
        for (double shift : {-2 * kTurn, -kTurn, 0.0, kTurn, 2 * kTurn}) {
            const double west = extent.west + shift;
            const double east = extent.east + shift;
            if (west <= reached + kSlack && reached < east) {
                reached = east;
                advanced = true;
            }
        }
        if (!advanced) {
            return false;
        }
    }
    return reached >= box.east - kSlack;
}

bool crossesAntimeridian(const GeoBox& box) {
    // Both counts are checked, since a box may be given in -180..180 or in 0..360 longitudes.
    return (box.west < 180.0 && box.east > 180.0) || (box.west < -180.0 && box.east > -180.0);
}

}  // namespace orolune::terrain
