// The box a conversion is asked to cover, as the command line gives it.
#pragma once

#include <optional>
#include <string>

#include "gridfile/geo_box.h"

namespace orolune::terrain {

using GeoBox = grid::GeoBox;

// Parses "WEST,SOUTH,EAST,NORTH" in degrees. A west edge east of the east
// edge is a box across 180° (179,-1,-179,1 gives 179..181). Gives nothing
// when the text is not four numbers or does not describe a box (some width,
// south < north, latitudes within -90..90, at most a whole turn wide).
std::optional<GeoBox> parseGeoBox(const std::string& text);

// Why a box is unusable, or nothing when it is fine.
std::optional<std::string> describeInvalidBox(const GeoBox& box);

}  // namespace orolune::terrain
