#include "tools/terrain/terrain_conversion.h"

#include <exception>
#include <optional>
#include <span>

#include "common/text.h"
#include "gridfile/grid_header.h"
#include "gridfile/longitude_wrap.h"
#include "platform/files/pending_file.h"
#include "tools/terrain/conversion_error.h"
#include "tools/terrain/elevation_source.h"
#include "tools/terrain/longitude_turns.h"
#include "tools/terrain/output_checks.h"
#include "tools/terrain/pending_grid_file.h"
#include "tools/terrain/stray_temporaries.h"

namespace orolune::terrain {
namespace {

std::string describeBox(const GeoBox& box) {
    auto edge = [](double degrees) { return text::significant(degrees, 6); };
    return edge(box.west) + ".." + edge(box.east) + " E, " + edge(box.south) + ".." +
           edge(box.north) + " N";
}

// The requested box in the raster's own longitudes: a raster that counts
// 0..360 east is met by a box given in -180..180, and the other way round.
GeoBox placeBoxOnRaster(const GeoBox& requested, const ElevationSource& source) {
    const GeoBox& extent = source.geographicExtent();
    if (requested.intersects(extent) || !source.isGeographic()) {
        return requested;
    }
    for (double turn : grid::kWholeTurns) {
        GeoBox shifted = requested.shiftedEast(turn);
        if (shifted.intersects(extent)) {
            return shifted;
        }
    }
    return requested;
}

// The box the grid will cover, checked against the raster.
Outcome<GeoBox> chooseBox(const ConversionRequest& request, const ElevationSource& source) {
    const GeoBox& extent = source.geographicExtent();
    if (!request.box) {
        return extent;
    }
    const GeoBox& requested = *request.box;
    if (auto reason = describeInvalidBox(requested)) {
        return refuse("bad box " + describeBox(requested) + ": " + *reason);
    }
    GeoBox box = placeBoxOnRaster(requested, source);
    if (!overlapsInSomeTurn(box, extent)) {
        return refuse("the box " + describeBox(requested) +
                      " lies outside the raster, which covers " + describeBox(extent));
    }
    if (crossesAntimeridian(box) && !coversBox(extent, box)) {
        return refuse("the box " + describeBox(requested) +
                      " crosses 180° but the raster, which covers " + describeBox(extent) +
                      ", does not cover it on both sides");
    }
    return box;
}

// The lowest and highest altitude the header records: none for a grid
// without any land.
std::optional<grid::AltitudeRange> recordedAltitudes(const GridSummary& summary) {
    if (summary.noDataCells == summary.cells) {
        return std::nullopt;
    }
    return grid::AltitudeRange{double(summary.lowest), double(summary.highest)};
}

// The grid and its header, both complete under temporary names before
// either takes its place. The header records the grid's size and CRC-32, so
// that a reader can tell it from a header of another conversion, and the
// grid's lowest and highest altitude, the fixed range of absolute pitch. The header
// goes first and the grid last: a grid under its name normally has its own
// header beside it; should the run stop between the two renames, the new
// header beside the old grid disagrees with it and readers ignore it.
Outcome<> writeGridAndHeader(PendingGridFile& grid, files::PendingFile& header, const GeoBox& box,
                             std::span<const std::uint16_t> cells, const GridSummary& summary) {
    if (auto written = grid.write(cells); !written) {
        return written;
    }
    const std::string headerText =
        grid::headerText(box, grid.fingerprint(), recordedAltitudes(summary));
    if (auto written = header.write(std::as_bytes(std::span(headerText))); !written) {
        return written;
    }
    if (auto prepared = grid.prepare(); !prepared) {
        return prepared;
    }
    if (auto committed = header.commit(); !committed) {
        return committed;
    }
    return grid.commit();
}

// The conversion itself. The raster's opening and resampling (GDAL's code)
// throw ConversionError; convertTerrain turns that into a refusal.
Outcome<ConversionReport> convertWithRaster(const ConversionRequest& request,
                                            const ProgressCallback& progress) {
    ElevationSource source(request.source, request.variable);

    ConversionReport report;
    const auto box = chooseBox(request, source);
    if (!box) {
        return box.refusal();
    }
    report.box = *box;
    report.boxExceedsRaster = !coversBox(source.geographicExtent(), report.box);
    report.method = chooseResampling(source, report.box);
    report.header = grid::headerPathFor(request.output);

    // Checked and opened before the long work, so that a bad output is refused at once.
    if (auto checked = checkOutputs(request.output, report.header, source.files()); !checked) {
        return checked.refusal();
    }
    PendingGridFile output(request.output);
    if (auto opened = output.open(); !opened) {
        return opened.refusal();
    }
    files::PendingFile header(report.header);
    if (auto opened = header.open(); !opened) {
        return opened.refusal();
    }

    std::vector<float> metres = resampleToGrid(source, report.box, report.method, progress);
    std::vector<std::uint16_t> cells = encodeCells(metres, request.encoding);
    report.summary = summarizeGrid(cells);
    if (auto written = writeGridAndHeader(output, header, report.box, cells, report.summary);
        !written) {
        return written.refusal();
    }
    // What an earlier conversion stopped between its renames left behind.
    removeStrayTemporaries(output.resolvedPath());
    removeStrayTemporaries(header.resolvedTarget());
    return report;
}

}  // namespace

Outcome<ConversionReport> convertTerrain(const ConversionRequest& request,
                                         const ProgressCallback& progress) {
    try {
        return convertWithRaster(request, progress);
    } catch (const std::exception& failure) {
        // GDAL's refusals, and a machine out of memory, end here.
        return refuse(failure.what());
    }
}

}  // namespace orolune::terrain
