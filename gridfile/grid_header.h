#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orolune::grid {

// A longitude/latitude box in degrees (WGS 84): the west edge of the grid's
// first column, the south edge of its last row, and so on. A box across 180°
// keeps east > west (e.g. 179..181).
struct GeoBox {
    double west, south, east, north;
};

// The header that says where a grid lies: out.dat -> out.hdr, the ENVI
// header GDAL looks for beside a raw raster.
std::filesystem::path headerPathFor(const std::filesystem::path& grid);

// The ENVI header for a 1360 x 1760 unsigned 16-bit little-endian grid with
// no header bytes, covering `box` in geographic longitude/latitude, 65535 as
// the no-data value.
std::string headerText(const GeoBox& box);

// The box of the header beside `grid`; nothing when there is none, it cannot
// be read, or it does not describe a 1360 x 1760 unsigned 16-bit
// little-endian grid in longitude/latitude.
std::optional<GeoBox> readGridHeader(const std::filesystem::path& grid);

// The same, from a header's text.
std::optional<GeoBox> parseGridHeader(const std::string& text);

}  // namespace orolune::grid
