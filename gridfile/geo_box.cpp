/*
 * The tests are strict, so boxes that only share an edge do not intersect.
 */
#include "gridfile/geo_box.h"

namespace orolune::grid {

bool GeoBox::intersects(const GeoBox& other) const {
    return west < other.east && other.west < east && south < other.north && other.south < north;
}

GeoBox GeoBox::shiftedEast(double degrees) const {
    return GeoBox{west + degrees, south, east + degrees, north};
}

}  // namespace orolune::grid
