// The profile and melody of a route: a line through longitude/latitude points
// over a grid whose header says where it lies. The rules copy the diagonal's.
// A route has as many samples as a diagonal (xDotWidth + 1, at most
// kProfileCells); sample i lies at the fraction i / xDotWidth of the route's
// ground length, which is the sum of its segments' great-circle lengths.
// Within a segment, positions go linearly in longitude and latitude. Each
// sample's altitude is that of the grid cell it falls in, through the same
// lookup as the diagonal's; a sample outside the grid has no data. The melody
// comes from the profile as the diagonal's does (melodyDegrees).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "common/outcome.h"
#include "melody/lon_lat.h"
#include "melody/profile.h"
#include "melody/region.h"

namespace orolune::melody {

using RoutePoints = std::vector<LonLat>;

// Where a profile sample lies: its longitude and latitude, its distance
// along the route from the first point, and whether it falls on the grid
// (off it there is no data; on it, a sample without an altitude is sea).
struct RouteSample {
    double lon = 0;
    double lat = 0;
    double km = 0;
    bool onGrid = true;
};

struct RouteProfile {
    Profile profile;
    std::vector<RouteSample> along;  // one per profile sample
    double lengthKm = 0;
};

// The samples of a route's highest and lowest altitude (the first of equals);
// none when no sample has an altitude.
struct RouteExtremes {
    std::size_t highest = 0;
    std::size_t lowest = 0;
};
std::optional<RouteExtremes> routeExtremes(const Profile& profile);

// The route's length: its segments' great-circle lengths summed, in km.
double routeLengthKm(const RoutePoints& points);

// The route's points with each longitude taken within 180° of the one before,
// so that no segment goes the long way round across 180°, and the whole route
// moved by a whole turn when that brings it onto a grid covering `grid`.
RoutePoints routeOnGrid(const RoutePoints& points, const LonLatBox& grid);

// The profile of the route over a grid covering `grid`. Refused, with one
// line, for a route without points ("the route has no points"), of one point
// ("the route has only one point"), of no length ("the route has no length") or lying wholly
// outside the grid ("the route lies wholly outside the grid").
Outcome<RouteProfile> sampleRoute(const RoutePoints& points, const LonLatBox& grid,
                                  double xDotWidth, const AltitudeLookup& lookup);

// The route's points as sampleRoute places them on the grid (routeOnGrid),
// with the profile it samples along them; refused as sampleRoute is.
struct PlacedRoute {
    RoutePoints points;
    RouteProfile sampled;
};
Outcome<PlacedRoute> placeRoute(const RoutePoints& points, const LonLatBox& grid, double xDotWidth,
                                const AltitudeLookup& lookup);

}  // namespace orolune::melody
