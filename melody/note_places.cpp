#include "melody/note_places.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gridfile/grid_format.h"

namespace orolune::melody {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

GridPoint samplePoint(const View& view, double xDotWidth, double i) {
    return GridPoint{viewColumn(view, xDotWidth, i), diagonalRow(view, xDotWidth, i)};
}

GridPoint notePoint(const View& view, double xDotWidth, int k) {
    return samplePoint(view, xDotWidth, static_cast<double>(noteSample(k, xDotWidth)));
}

EarthPoint pointOnEarth(const GridPoint& point, const LonLatBox& grid) {
    const LonLatBox corner =
        viewOnEarth(View{point.column, point.row, point.column, point.row}, grid);
    return EarthPoint{corner.west, corner.north};
}

EarthPoint cellCentreOnEarth(const GridPoint& cell, const LonLatBox& grid) {
    return pointOnEarth(GridPoint{cell.column + 0.5, cell.row + 0.5}, grid);
}

// The haversine formula, which stays exact for short distances.
double greatCircleKm(const EarthPoint& a, const EarthPoint& b) {
    const double dLatitude = radians(b.latitude - a.latitude);
    const double dLongitude = radians(b.longitude - a.longitude);
    const double h = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
                     std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) *
                         std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
    return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace orolune::melody
