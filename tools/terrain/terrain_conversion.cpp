#include "tools/terrain/terrain_conversion.h"

#include <cstdio>

#include "tools/terrain/conversion_error.h"
#include "tools/terrain/elevation_source.h"
#include "tools/terrain/pending_grid_file.h"

namespace orolune::terrain {
namespace {

std::string describeBox(const GeoBox& box) {
    char text[160];
    std::snprintf(text, sizeof text, "%g..%g E, %g..%g N", box.west, box.east, box.south,
                  box.north);
    return text;
}

// The requested box in the raster's own longitudes: a raster that counts
// 0..360 east is met by a box given in -180..180, and the other way round.
GeoBox placeBoxOnRaster(const GeoBox& requested, const ElevationSource& source) {
    const GeoBox& extent = source.geographicExtent();
    if (requested.intersects(extent) || !source.isGeographic()) {
        return requested;
    }
    for (double turn : {360.0, -360.0}) {
        GeoBox shifted = requested.shiftedEast(turn);
        if (shifted.intersects(extent)) {
            return shifted;
        }
    }
    return requested;
}

bool contains(const GeoBox& outer, const GeoBox& inner) {
    // A nanodegree of slack absorbs rounding in the raster's extent.
    const double slack = 1e-9;
    return inner.west >= outer.west - slack && inner.east <= outer.east + slack &&
           inner.south >= outer.south - slack && inner.north <= outer.north + slack;
}

}  // namespace

ConversionReport convertTerrain(const ConversionRequest& request,
                                const ProgressCallback& progress) {
    ElevationSource source(request.source, request.variable);

    ConversionReport report;
    if (request.box) {
        if (auto reason = describeInvalidBox(*request.box)) {
            throw ConversionError("bad box " + describeBox(*request.box) + ": " + *reason);
        }
        report.box = placeBoxOnRaster(*request.box, source);
        if (!report.box.intersects(source.geographicExtent())) {
            throw ConversionError("the box " + describeBox(*request.box) +
                                  " lies outside the raster, which covers " +
                                  describeBox(source.geographicExtent()));
        }
    } else {
        report.box = source.geographicExtent();
    }
    report.boxExceedsRaster = !contains(source.geographicExtent(), report.box);
    report.method = chooseResampling(source, report.box);

    // Opened before the long work, so that a bad output path is refused at once.
    PendingGridFile output(request.output);

    std::vector<float> metres = resampleToGrid(source, report.box, report.method, progress);
    std::vector<std::uint16_t> cells = encodeCells(metres, request.encoding);
    output.write(cells);
    output.commit();
    report.summary = summarizeGrid(cells);
    return report;
}

}  // namespace orolune::terrain
