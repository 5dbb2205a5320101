// Where a grid lies on the earth: the box its cells cover.
#pragma once

namespace orolune::grid {

// A longitude/latitude box in degrees (WGS 84). A grid covers it exactly: its
// west edge is the west edge of column 0, its north edge the top of row 0,
// its south edge the bottom of the last row. A box across 180° keeps
// east > west, its east edge beyond 180 (179..181).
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

}  // namespace orolune::grid
