#include "melody/great_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orolune::melody {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

}  // namespace

double cosLatitude(const LonLat& place) { return std::cos(place.lat * kDegree); }

double greatCircleKm(const LonLat& from, double cosFromLatitude, const LonLat& to,
                     double cosToLatitude) {
    const double sinHalfLat = std::sin((to.lat - from.lat) * kDegree / 2);
    const double sinHalfLon = std::sin((to.lon - from.lon) * kDegree / 2);
    const double a =
        sinHalfLat * sinHalfLat + cosFromLatitude * cosToLatitude * sinHalfLon * sinHalfLon;
    // Rounding may carry the haversine a hair outside 0..1; a coordinate that
    // is not a number stays one, so it has no distance.
    return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::clamp(a, 0.0, 1.0)));
}

}  // namespace orolune::melody
