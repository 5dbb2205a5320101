#pragma once

#include "tools/terrain/requested_box.h"

namespace orolune::terrain {

// Longitudes a whole turn apart are the same place: 181 °E is -179 °E. These
// helpers let a box meet a raster whichever way each counts its longitudes,
// and let a box cross 180° onto a raster that covers both sides of it.

// Whether `box` overlaps `extent` as it is or moved by a whole turn east or
// west; not when the box lies wholly off the raster.
bool overlapsInSomeTurn(const GeoBox& box, const GeoBox& extent);

// Whether every point of `box` lies on `extent`, counting longitudes a whole
// turn apart as the same (a nanodegree of slack absorbs rounding).
bool coversBox(const GeoBox& extent, const GeoBox& box);

// Whether the box reaches across 180 °E (or -180 °E).
bool crossesAntimeridian(const GeoBox& box);

}  // namespace orolune::terrain
