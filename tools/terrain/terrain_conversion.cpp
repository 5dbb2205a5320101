#include "tools/terrain/terrain_conversion.h"

#include <cstdio>
#include <span>

#include "gridfile/grid_header.h"
#include "platform/files/pending_file.h"
#include "tools/terrain/conversion_error.h"
#include "tools/terrain/elevation_source.h"
#include "tools/terrain/longitude_turns.h"
#include "tools/terrain/output_checks.h"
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

// The box the grid will cover, checked against the raster.
GeoBox chooseBox(const ConversionRequest& request, const ElevationSource& source) {
    const GeoBox& extent = source.geographicExtent();
    if (!request.box) {
        return extent;
    }
    const GeoBox& requested = *request.box;
    if (auto reason = describeInvalidBox(requested)) {
        throw ConversionError("bad box " + describeBox(requested) + ": " + *reason);
    }
    GeoBox box = placeBoxOnRaster(requested, source);
    if (boxTurnsOnRaster(box, extent).empty()) {
        throw ConversionError("the box " + describeBox(requested) +
                              " lies outside the raster, which covers " + describeBox(extent));
    }
    if (crossesAntimeridian(box) && !coversBox(extent, box)) {
        throw ConversionError("the box " + describeBox(requested) +
                              " crosses 180° but the raster, which covers " + describeBox(extent) +
                              ", does not cover it on both sides");
    }
    return box;
}

// The grid and its header, both complete under temporary names before
// either takes its place. The header goes first and the grid last: a grid
// under its name always has its own header beside it, and should the grid's
// rename still fail, the header left beside the old grid describes the same
// 1360 x 1760 cells.
void writeGridAndHeader(PendingGridFile& grid, files::PendingFile& header,
                        std::span<const std::uint16_t> cells) {
    grid.write(cells);
    grid.prepare();
    if (auto committed = header.commit(); !committed) {
        throw ConversionError(committed.reason());
    }
    grid.commit();
}

}  // namespace

ConversionReport convertTerrain(const ConversionRequest& request,
                                const ProgressCallback& progress) {
    ElevationSource source(request.source, request.variable);

    ConversionReport report;
    report.box = chooseBox(request, source);
    report.boxExceedsRaster = !coversBox(source.geographicExtent(), report.box);
    report.method = chooseResampling(source, report.box);
    report.header = grid::headerPathFor(request.output);

    // Checked and opened before the long work, so that a bad output is refused at once.
    checkOutputs(request.output, report.header, source.files());
    PendingGridFile output(request.output);
    files::PendingFile header(report.header);
    const std::string headerText = grid::headerText(
        grid::GeoBox{report.box.west, report.box.south, report.box.east, report.box.north});
    if (auto opened = header.open(); !opened) {
        throw ConversionError(opened.reason());
    }
    if (auto written = header.write(std::as_bytes(std::span(headerText))); !written) {
        throw ConversionError(written.reason());
    }

    std::vector<float> metres = resampleToGrid(source, report.box, report.method, progress);
    std::vector<std::uint16_t> cells = encodeCells(metres, request.encoding);
    writeGridAndHeader(output, header, cells);
    report.summary = summarizeGrid(cells);
    return report;
}

}  // namespace orolune::terrain
