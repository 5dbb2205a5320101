// Ground lengths between places on the earth, taken as a sphere of radius
// kEarthRadiusKm: the haversine formula, which stays exact for short
// distances.
#pragma once

#include "melody/earth_radius.h"
#include "melody/lon_lat.h"

namespace orolune::melody {

// The cosine of the place's latitude, as greatCircleKm takes it.
double cosLatitude(const LonLat& place);

// The great-circle distance between two places, in km, with the cosines of
// both latitudes given: a long track works out each point's once. Not a
// number when a coordinate is not a finite number.
double greatCircleKm(const LonLat& from, double cosFromLatitude, const LonLat& to,
                     double cosToLatitude);

// The same, the cosines worked out here.
inline double greatCircleKm(const LonLat& from, const LonLat& to) {
    return greatCircleKm(from, cosLatitude(from), to, cosLatitude(to));
}

}  // namespace orolune::melody
