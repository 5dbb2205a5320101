// The header beside a grid that says where it lies on the earth, and which
// grid it was written for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/outcome.h"
#include "gridfile/geo_box.h"
#include "gridfile/grid_fingerprint.h"

namespace orolune::grid {

// The lowest and highest altitude over the grid's cells that hold data, in
// metres, as the converter recorded them.
struct AltitudeRange {
    double lowest = 0;
    double highest = 0;

    bool operator==(const AltitudeRange&) const = default;
};

// What a usable header says.
struct GridHeader {
    GeoBox box;
    // The grid it was written for; headers written before this was recorded
    // have none, and are taken at their word.
    std::optional<GridFingerprint> grid;
    // The grid's altitudes; headers written before they were recorded, and
    // headers of grids without any land, have none.
    std::optional<AltitudeRange> altitudes;
};

// The header that says where a grid lies: out.dat -> out.hdr, the ENVI
// header GDAL looks for beside a raw raster.
std::filesystem::path headerPathFor(const std::filesystem::path& grid);

// The ENVI header for a 1360 x 1760 unsigned 16-bit little-endian grid with
// no header bytes, covering `box` in geographic longitude/latitude, 65535 as
// the no-data value; with the size and CRC-32 of the grid it goes with, and
// its lowest and highest altitude, when given.
std::string headerText(const GeoBox& box, const std::optional<GridFingerprint>& grid = std::nullopt,
                       const std::optional<AltitudeRange>& altitudes = std::nullopt);

// The header in `text`; refused, with why, when it does not describe a
// 1360 x 1760 unsigned 16-bit little-endian grid in longitude/latitude over
// a box of some width and height within ±360° of longitude and ±90° of
// latitude, or when it records altitudes that cannot be read (one without the
// other, not numbers, or the lowest above the highest).
Outcome<GridHeader> parseGridHeader(const std::string& text);

// The header beside a grid as a reader finds it: the box when the header is
// usable and was written for this very grid (or does not say which grid it
// was written for); otherwise no box, and why a header that is there is
// ignored. No header at all is no fault and has no reason. `header` is all
// of the usable header; its box is `box`.
struct GridHeaderReading {
    std::optional<GeoBox> box;
    std::optional<std::string> ignoredBecause;
    std::optional<GridHeader> header;
};
GridHeaderReading inspectGridHeader(const std::filesystem::path& grid);

// The box of the header beside `grid`, when it is usable (as above).
std::optional<GeoBox> readGridHeader(const std::filesystem::path& grid);

}  // namespace orolune::grid
