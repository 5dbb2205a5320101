/*
 * Places the note samples on the grid and on Earth, reusing the profile's column and diagonal-row
 * rules and the view-to-Earth rule.
 */
#include "melody/note_places.h"

#include <cmath>

#include "gridfile/grid_format.h"

namespace orolune::melody {

GridPoint samplePoint(const View& view, double xDotWidth, double i) {
    return GridPoint{viewColumn(view, xDotWidth, i), diagonalRow(view, xDotWidth, i)};
}

GridPoint notePoint(const View& view, double xDotWidth, int k) {
    return samplePoint(view, xDotWidth, static_cast<double>(noteSample(k, xDotWidth)));
}

LonLat pointOnEarth(const GridPoint& point, const LonLatBox& grid) {
    // A view collapsed to a single point makes all four box edges that point's longitude and
    // latitude.
    const LonLatBox corner =
        viewOnEarth(View{point.column, point.row, point.column, point.row}, grid);
    return LonLat{corner.west, corner.north};
}

LonLat cellCentreOnEarth(const GridPoint& cell, const LonLatBox& grid) {
    return pointOnEarth(GridPoint{cell.column + 0.5, cell.row + 0.5}, grid);
}

}  // namespace orolune::melody
