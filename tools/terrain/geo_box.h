#pragma once

#include <optional>
#include <string>

namespace orolune::terrain {

// A longitude/latitude box in degrees (WGS 84). The grid covers it exactly:
// its west edge is the west edge of column 0, its north edge the top of row 0.
// A box across 180° keeps east > west, its east edge beyond 180 (179..181).
struct GeoBox {
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;

    double width() const { return east - west; }
    double height() const { return north - south; }
    bool intersects(const GeoBox& other) const;
    // The same box moved by a whole turn of longitude (e.g. -360 or +360).
    GeoBox shiftedEast(double degrees) const;
};

// Parses "WEST,SOUTH,EAST,NORTH" in degrees. A west edge east of the east
// edge is a box across 180° (179,-1,-179,1 gives 179..181). Gives nothing
// when the text is not four numbers or does not describe a box (some width,
// south < north, latitudes within -90..90, at most a whole turn wide).
std::optional<GeoBox> parseGeoBox(const std::string& text);

// Why a box is unusable, or nothing when it is fine.
std::optional<std::string> describeInvalidBox(const GeoBox& box);

}  // namespace orolune::terrain
