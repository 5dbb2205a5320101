#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/outcome.h"
#include "tools/terrain/cell_encoding.h"
#include "tools/terrain/grid_resampler.h"
#include "tools/terrain/grid_summary.h"
#include "tools/terrain/requested_box.h"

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
    // The header written beside the grid, which tells GDAL where it lies.
    std::filesystem::path header;
    GridSummary summary;
};

// Makes the grid file from an elevation raster, and its header beside it
// (out.dat -> out.hdr), and removes the temporary files that an earlier
// conversion to the same paths left when it was stopped outright. Refuses
// (exit status 1), writing nothing and leaving existing files at both paths
// untouched, when the raster cannot be read, the box misses it, or an output
// cannot be written or is not a regular file, or is one of the raster's own
// files.
Outcome<ConversionReport> convertTerrain(const ConversionRequest& request,
                                         const ProgressCallback& progress = {});

}  // namespace orolune::terrain
