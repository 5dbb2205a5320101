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

// A lookup reads the cell its position truncates to.
bool liesInGrid(const GridPoint& point) {
    const double column = std::trunc(point.column);
    const double row = std::trunc(point.row);
    return column >= 0 && column < grid::kColumns && row >= 0 && row < grid::kRows;
}

LonLat pointOnEarth(const GridPoint& point, const LonLatBox& grid) {
    const LonLatBox corner =
        viewOnEarth(View{point.column, point.row, point.column, point.row}, grid);
    return LonLat{corner.west, corner.north};
}

LonLat cellCentreOnEarth(const GridPoint& cell, const LonLatBox& grid) {
    return pointOnEarth(GridPoint{cell.column + 0.5, cell.row + 0.5}, grid);
}

}  // namespace orolune::melody
