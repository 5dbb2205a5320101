#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/terrain/cell_encoding.h"
#include "tools/terrain/geo_box.h"
#include "tools/terrain/grid_resampler.h"
#include "tools/terrain/grid_summary.h"

namespace orolune::terrain {

struct ConversionRequest {
    // A path or GDAL subdataset name of the elevation raster.
    std::string source;
    // The variable to read from a file that holds several.
    std::optional<std::string> variable;
    // Longitude/latitude box to cover; the raster's own extent when absent.
    std::optional<GeoBox> box;
    CellEncoding encoding;
    std::filesystem::path output;
};

struct ConversionReport {
    // The box the grid covers, in the raster's longitudes (0..360 for a
    // raster that counts them that way).
    GeoBox box;
    Resampling method = Resampling::Bilinear;
    // The box reaches beyond the raster; cells there are no data.
    bool boxExceedsRaster = false;
    GridSummary summary;
};

// Makes the grid file from an elevation raster. Refuses, writing nothing and
// leaving an existing file at the output path untouched, when the raster
// cannot be read, the box misses it, or the output cannot be written; throws
// ConversionError then.
ConversionReport convertTerrain(const ConversionRequest& request,
                                const ProgressCallback& progress = {});

}  // namespace orolune::terrain
