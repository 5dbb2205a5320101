/*
 * Lays a route on the map. placeRoute samples it with the map's pixel width, and each placed point
 * becomes a grid column and row through a zero-size box. viewOfRoute widens the points' bounding
 * box to the grid's proportions and hands it to draggedView as a drag would.
 */
#include "melody/route_on_map.h"

#include <algorithm>
#include <utility>

namespace orolune::melody {

Outcome<RouteOnMap> routeOnMap(const RoutePoints& points, const LonLatBox& grid,
                               const MapScreen& map, double columns, double rows,
                               const AltitudeLookup& lookup) {
    Outcome<PlacedRoute> placed = placeRoute(points, grid, map.xDotWidth, lookup);
    if (!placed)
        return refuse(placed.reason());
    RouteOnMap route;
    route.sampled = std::move(placed->sampled);
    route.cells.reserve(placed->points.size());
    for (const LonLat& point : placed->points) {
        // A degenerate box at the point; its begin corner is the point's grid position.
        const View at = viewOfBox({point.lon, point.lat, point.lon, point.lat}, grid);
        route.cells.push_back(GridPoint{at.xBegin, at.yBegin});
    }
    route.view = viewOfRoute(route.cells, map, columns, rows);
    return route;
}

std::optional<View> viewOfRoute(const std::vector<GridPoint>& cells, const MapScreen& map,
                                double columns, double rows) {
    if (cells.empty())
        return std::nullopt;
    // The bounding box is seeded with the first cell so that min and max have a starting value.
    double left = cells.front().column, right = left, top = cells.front().row, bottom = top;
    for (const GridPoint& cell : cells) {
        left = std::min(left, cell.column);
        right = std::max(right, cell.column);
        top = std::min(top, cell.row);
        bottom = std::max(bottom, cell.row);
    }
    // The map shows the whole grid: a box of the grid's proportions fills it
    // as the whole grid does.
    const double proportions = columns / rows;
    double width = right - left, height = bottom - top;
    // Only the short side is widened. For a 100 × 50 grid (proportions 2) and a box 10 wide and 20
    // high, the width becomes 40 and the height stays 20.
    if (width < height * proportions)
        width = height * proportions;
    else
        height = width / proportions;
    // Widening is done about the centre, so the route stays centred. A single cell leaves a
    // zero-size box.
    const double centreX = (left + right) / 2, centreY = (top + bottom) / 2;
    left = centreX - width / 2;
    top = centreY - height / 2;

    // The box's corners as the pointer's twips on the whole grid's map.
    const View whole{0, 0, columns, rows};
    // The fraction of the grid, times the map's pixels, times twips per pixel.
    const auto twipsX = [&](double column) {
        return static_cast<float>(column / columns * map.xDotWidth * map.tppx);
    };
    const auto twipsY = [&](double row) {
        return static_cast<float>(row / rows * map.yDotWidth * map.tppy);
    };
    // A none from draggedView is passed on as the route's view.
    return draggedView(whole, map, twipsX(left), twipsY(top), twipsX(left + width),
                       twipsY(top + height));
}

}  // namespace orolune::melody
