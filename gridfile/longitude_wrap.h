// Longitudes a whole turn apart name one place: 181 °E is -179 °E. Grids,
// rasters, boxes and routes may each count them their own way (-180..180,
// 0..360, or running on across 180°); these rules bring them together.
#pragma once

#include <array>

#include "gridfile/geo_box.h"

namespace orolune::grid {

// A whole turn of longitude, in degrees.
inline constexpr double kTurnDegrees = 360;

// What misses a grid or a raster as it is may meet it moved by a whole turn:
// a turn east is tried first, then a turn west.
inline constexpr std::array<double, 2> kWholeTurns{kTurnDegrees, -kTurnDegrees};

// A box given with its west edge east of its east edge is a box across 180°:
// its east edge is moved a whole turn east (179,-1,-179,1 is 179..181). Any
// other box is given back as it is.
GeoBox boxAcross180(const GeoBox& box);

// The longitude whole turns away from `longitude` that lies within half a
// turn of `reference`, so that the way from one to the other never goes
// the long way round.
double longitudeNear(double longitude, double reference);

}  // namespace orolune::grid
