/*
 * Brings longitudes together by adding whole turns of 360 degrees.
 */
#include "gridfile/longitude_wrap.h"

#include <cmath>

namespace orolune::grid {

GeoBox boxAcross180(const GeoBox& box) {
    GeoBox across = box;
    if (across.west > across.east) {
        across.east += kTurnDegrees;
    }
    return across;
}

double longitudeNear(double longitude, double reference) {
    // For example, longitude -179 with reference 179: round(358/360) is 1, which gives 181.
    return longitude + kTurnDegrees * std::round((reference - longitude) / kTurnDegrees);
}

}  // namespace orolune::grid
