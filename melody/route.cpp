/*
 * Turns a list of longitude and latitude points into an altitude profile sampled over a grid.
 * placeRoute checks the points, has routeOnGrid bring each longitude near the one before it and
 * shift the route by a whole turn when that puts it on the grid, and adds up great-circle
 * distances with distancesAlong. It then walks evenly spaced distances along the route, placing
 * each sample linearly within its segment, finding its grid cell and asking the lookup for its
 * altitude. sampleRoute keeps only the profile, and routeExtremes later scans a profile for its
 * highest and lowest samples.
 */
#include "melody/route.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/segment_clip.h"
#include "gridfile/longitude_wrap.h"
#include "melody/altitude_result.h"
#include "melody/great_circle.h"

namespace orolune::melody {

namespace {

// Longitude is not bounded here, because routeOnGrid and the whole-turn shifts move it freely
// afterwards.
bool isPlace(const LonLat& point) {
    return std::isfinite(point.lon) && std::isfinite(point.lat) && std::fabs(point.lat) <= 90;
}

// Whether the segment from a to b, straight in longitude and latitude, meets
// the closed box: clipped to it, a part is left.
bool segmentMeets(const LonLat& a, const LonLat& b, const LonLatBox& box) {
    return plane::clipSegment({a.lon, a.lat, b.lon, b.lat},
                              {box.west, box.south, box.east, box.north})
        .has_value();
}

bool routeMeets(const RoutePoints& points, const LonLatBox& box) {
    // A lone point is tested as a zero-length segment, because the loop below tests pairs and a
    // single point has none.
    if (points.size() == 1)
        return segmentMeets(points[0], points[0], box);
    // One meeting segment is enough. An empty route tests nothing and gives false.
    for (std::size_t j = 0; j + 1 < points.size(); ++j)
        if (segmentMeets(points[j], points[j + 1], box))
            return true;
    return false;
}

// The points are taken by value, so only the copy is shifted and the caller's route is left as it
// was.
RoutePoints shiftedEast(RoutePoints points, double degrees) {
    for (LonLat& point : points)
        point.lon += degrees;
    return points;
}

// Whole numbers held as doubles, because cellUnder fills them from floor.
struct GridCell {
    double row = 0;
    double column = 0;
};

// The grid cell a place falls in; none off the grid.
std::optional<GridCell> cellUnder(const LonLat& place, const LonLatBox& grid) {
    // Columns count eastward from the box's west edge. Rows count southward from its north edge,
    // so a lower latitude gives a higher row. For example, a place a quarter of the way across
    // lands in column floor(0.25 × kGridColumns).
    const double column = std::floor((place.lon - grid.west) / grid.width() * kGridColumns);
    const double row = std::floor((grid.north - place.lat) / grid.height() * kGridRows);
    // GridPoint takes the column first, while GridCell stores the row first.
    if (!liesInGrid(GridPoint{column, row}))
        return std::nullopt;
    return GridCell{row, column};
}

// How far along the route each point lies, from 0 at the first.
std::vector<double> distancesAlong(const RoutePoints& points) {
    std::vector<double> reached;
    reached.reserve(points.size());
    reached.push_back(0);
    // Each point's latitude cosine is computed once and carried on to the next segment. Callers
    // pass a non-empty route, which is why front() is read here.
    double cosBefore = cosLatitude(points.front());
    for (std::size_t j = 1; j < points.size(); ++j) {
        const double cosHere = cosLatitude(points[j]);
        reached.push_back(reached.back() +
                          greatCircleKm(points[j - 1], cosBefore, points[j], cosHere));
        cosBefore = cosHere;
    }
    return reached;
}

}  // namespace

double routeLengthKm(const RoutePoints& points) {
    // A one-point route also gives 0, because distancesAlong then holds only the starting 0.
    return points.empty() ? 0 : distancesAlong(points).back();
}

RoutePoints routeOnGrid(const RoutePoints& points, const LonLatBox& grid) {
    // Each longitude is taken within 180° of the previous one, so a route going from 179 to -179
    // continues at 181 instead of crossing the whole map.
    RoutePoints placed = points;
    for (std::size_t j = 1; j < placed.size(); ++j)
        placed[j].lon = grid::longitudeNear(placed[j].lon, placed[j - 1].lon);
    // The whole-turn shifts are tried in order, and the first one that meets the grid wins.
    if (placed.empty() || routeMeets(placed, grid))
        return placed;
    for (double turn : grid::kWholeTurns) {
        RoutePoints shifted = shiftedEast(placed, turn);
        if (routeMeets(shifted, grid))
            return shifted;
    }
    // When no shift meets the grid, the unshifted route is returned, and placeRoute then refuses
    // it.
    return placed;
}

Outcome<RouteProfile> sampleRoute(const RoutePoints& points, const LonLatBox& grid,
                                  double xDotWidth, const AltitudeLookup& lookup) {
    Outcome<PlacedRoute> placed = placeRoute(points, grid, xDotWidth, lookup);
    if (!placed)
        return refuse(placed.reason());
    return std::move(placed->sampled);
}

Outcome<PlacedRoute> placeRoute(const RoutePoints& points, const LonLatBox& grid, double xDotWidth,
                                const AltitudeLookup& lookup) {
    if (points.empty())
        return refuse("the route has no points");
    if (points.size() == 1)
        return refuse("the route has only one point");
    // The checks run in this order, and the first one that fails gives the reason.
    if (!std::all_of(points.begin(), points.end(), isPlace))
        return refuse("the route has a point that is not a longitude and latitude");
    const RoutePoints placed = routeOnGrid(points, grid);

    const std::vector<double> reached = distancesAlong(placed);
    const double length = reached.back();
    // Written as !(length > 0) so that a NaN length is refused too, which length <= 0 would let
    // through.
    if (!(length > 0))
        return refuse("the route has no length");
    // The check is made after routeOnGrid, so the route is judged as it was shifted.
    if (!routeMeets(placed, grid))
        return refuse("the route lies wholly outside the grid");

    PlacedRoute placedRoute;
    RouteProfile& route = placedRoute.sampled;
    route.lengthKm = length;
    Profile& profile = route.profile;
    std::size_t segment = 0;
    // Indices run from 0 to lastSample inclusive. For example, an xDotWidth of 400 gives 401
    // samples at i/400 of the length, and the count is capped at kProfileCells.
    const double lastSample = std::min(xDotWidth, static_cast<double>(kProfileCells - 1));
    for (double i = 0; i <= lastSample; ++i) {
        // A zero xDotWidth would divide by zero, so it places its single sample at km 0.
        const double km = xDotWidth > 0 ? i / xDotWidth * length : 0;
        // km only grows, so the segment only moves forward. Stopping at the last segment keeps
        // segment + 1 valid even for a km at or past the route's end.
        while (segment + 2 < placed.size() && km > reached[segment + 1])
            ++segment;
        const LonLat& a = placed[segment];
        const LonLat& b = placed[segment + 1];
        const double segmentKm = reached[segment + 1] - reached[segment];
        // The clamp stops rounding from extrapolating past an end. A zero-length segment, from a
        // repeated point, gives t = 0, which is its start.
        const double t =
            segmentKm > 0 ? std::clamp((km - reached[segment]) / segmentKm, 0.0, 1.0) : 0.0;
        const LonLat place{a.lon + t * (b.lon - a.lon), a.lat + t * (b.lat - a.lat)};
        const std::optional<GridCell> cell = cellUnder(place, grid);
        // One entry is pushed per sample whatever its altitude, so along stays index-aligned with
        // profile.samples.
        route.along.push_back(RouteSample{place.lon, place.lat, km, cell.has_value()});

        // A sample off the grid is never looked up. Both off-grid and invalid altitudes are stored
        // as kNoAltitude.
        const double alt = cell ? lookup(cell->row, cell->column) : kNoAltitude;
        if (isValidAltitude(alt)) {
            profile.samples.push_back(alt);
            profile.altMax = std::max(profile.altMax, alt);
            profile.altMin = std::min(profile.altMin, alt);
        } else {
            profile.samples.push_back(kNoAltitude);
        }
    }
    placedRoute.points = placed;
    return placedRoute;
}

// The first valid sample seeds both extremes, and the strict comparisons keep the first of equal
// values. With no valid sample the result is none.
std::optional<RouteExtremes> routeExtremes(const Profile& profile) {
    std::optional<RouteExtremes> extremes;
    for (std::size_t i = 0; i < profile.samples.size(); ++i) {
        const double alt = profile.samples[i];
        if (!isValidAltitude(alt))
            continue;
        if (!extremes) {
            extremes = RouteExtremes{i, i};
            continue;
        }
        if (alt > profile.samples[extremes->highest])
            extremes->highest = i;
        if (alt < profile.samples[extremes->lowest])
            extremes->lowest = i;
    }
    return extremes;
}

}  // namespace orolune::melody
