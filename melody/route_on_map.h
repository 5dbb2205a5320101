// A route read from a file, laid on the map: its profile, its points as grid
// columns and rows, and the view it opens on, which is the route's box
// widened around its centre to the grid's proportions and taken as a drag
// over that box on the whole grid's map, so that it is the view the mouse
// would choose there.
#pragma once

#include <optional>
#include <vector>

#include "common/outcome.h"
#include "melody/map_drag.h"
#include "melody/route.h"

namespace orolune::melody {

struct RouteOnMap {
    RouteProfile sampled;
    std::vector<GridPoint> cells;  // the route's points, placed as it was sampled
    // None when the route lies too far out for the map to follow it.
    std::optional<View> view;
};

// The route over a grid covering `grid` (`columns` by `rows` cells), shown on
// `map`; refused as sampleRoute refuses it.
Outcome<RouteOnMap> routeOnMap(const RoutePoints& points, const LonLatBox& grid,
                               const MapScreen& map, double columns, double rows,
                               const AltitudeLookup& lookup);

// The view that a route through `cells` opens on; none for no cells or a
// view the map cannot follow.
std::optional<View> viewOfRoute(const std::vector<GridPoint>& cells, const MapScreen& map,
                                double columns, double rows);

}  // namespace orolune::melody
