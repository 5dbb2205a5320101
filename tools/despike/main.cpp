// orolune-despike: copies an elevation raster with one lone false spike
// levelled, so that a built-in terrain ships without it and the edit can be
// made again from the published file. Its options: see usageText.

#include <cpl_conv.h>
#include <cstdio>
#include <filesystem>
#include <gdal_priv.h>
#include <memory>
#include <ogr_spatialref.h>
#include <optional>
#include <string>
#include <vector>

#include "tools/despike/command_line.h"
#include "tools/despike/lone_spike.h"
#include "tools/options/option_table.h"

using namespace orolune::despike;

namespace {

constexpr const char* kProgramName = "orolune-despike";
// Distinct from the bad-arguments status 2 that parseCommandLine gives.
constexpr int kExitRefused = 1;

std::string lastGdalMessage() {
    const char* message = CPLGetLastErrorMsg();
    // Empty when GDAL has nothing to say, so callers can append it unconditionally.
    return message && *message ? std::string(": ") + message : std::string();
}

// The raster cell (column, row) holding a longitude/latitude point.
std::optional<std::pair<int, int>> cellOfPoint(GDALDataset& dataset, double lon, double lat) {
    double x = lon, y = lat;
    // With a spatial reference, the point is moved from WGS84 in longitude-then-latitude order
    // into the raster's own system; without one, longitude and latitude are taken as raster
    // coordinates as they stand.
    if (const OGRSpatialReference* target = dataset.GetSpatialRef()) {
        OGRSpatialReference wgs84;
        wgs84.SetWellKnownGeogCS("WGS84");
        wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        std::unique_ptr<OGRCoordinateTransformation> toRaster(
            OGRCreateCoordinateTransformation(&wgs84, target));
        if (!toRaster || !toRaster->Transform(1, &x, &y)) {
            return std::nullopt;
        }
    }
    double transform[6], inverse[6];
    if (dataset.GetGeoTransform(transform) != CE_None || !GDALInvGeoTransform(transform, inverse)) {
        return std::nullopt;
    }
    // The inverse geotransform gives fractional pixel positions; with origin 137.5 and cells 0.01
    // wide, longitude 137.525 gives column 2.5, floored to 2, and points left of or above the
    // raster floor to negatives that findLoneSpike refuses.
    const double column = inverse[0] + inverse[1] * x + inverse[2] * y;
    const double row = inverse[3] + inverse[4] * x + inverse[5] * y;
    return std::pair<int, int>{int(std::floor(column)), int(std::floor(row))};
}

int refuse(const std::string& reason) {
    std::fprintf(stderr, "%s: %s; nothing written\n", kProgramName, reason.c_str());
    return kExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fputs(orolune::options::badArgumentsLine(kProgramName, parsed.reason()).c_str(),
                   stderr);
        return parsed.exitStatus();
    }
    if (std::holds_alternative<HelpRequested>(*parsed)) {
        std::fputs(usageText(kProgramName).c_str(), stdout);
        return 0;
    }
    const Arguments* arguments = &std::get<Arguments>(*parsed);
    GDALAllRegister();
    // GDAL prints nothing itself, yet its last message is still kept for lastGdalMessage to
    // append.
    CPLPushErrorHandler(CPLQuietErrorHandler);

    GDALDatasetUniquePtr source(GDALDataset::FromHandle(GDALOpenEx(
        arguments->source.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
    if (!source) {
        return refuse("cannot read " + arguments->source + lastGdalMessage());
    }
    GDALRasterBand* band = source->GetRasterBand(1);
    if (!band) {
        return refuse(arguments->source + " has no band");
    }
    CellArray raster;
    raster.columns = source->GetRasterXSize();
    raster.rows = source->GetRasterYSize();
    raster.cells.resize(std::size_t(raster.columns) * raster.rows);
    int hasNoData = 0;
    const double noData = band->GetNoDataValue(&hasNoData);
    if (hasNoData) {
        raster.noData = noData;
    }
    // The whole first band is read as doubles, so its no-data value compares exactly with the
    // cells.
    if (band->RasterIO(GF_Read, 0, 0, raster.columns, raster.rows, raster.cells.data(),
                       raster.columns, raster.rows, GDT_Float64, 0, 0) != CE_None) {
        return refuse("cannot read the cells of " + arguments->source + lastGdalMessage());
    }

    const auto cell = cellOfPoint(*source, arguments->lon, arguments->lat);
    if (!cell) {
        return refuse("cannot place the point on the raster" + lastGdalMessage());
    }
    const SpikeSearch search =
        findLoneSpike(raster, cell->first, cell->second, arguments->radius, arguments->rise);
    if (!search.spike) {
        return refuse(search.refusal);
    }
    const Spike& spike = *search.spike;

    // Written beside the output and renamed at the end, so the output
    // appears only when complete.
    const std::filesystem::path output = arguments->output;
    const std::filesystem::path partial = output.string() + ".partial";
    GDALDriver* geoTiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    const char* options[] = {"COMPRESS=DEFLATE", nullptr};
    // The copy carries every cell of the source; only the spike's cell is overwritten afterwards.
    GDALDatasetUniquePtr copy(geoTiff ? geoTiff->CreateCopy(partial.c_str(), source.get(), FALSE,
                                                            const_cast<char**>(options), nullptr,
                                                            nullptr)
                                      : nullptr);
    double value = spike.replacement;
    bool written =
        copy && copy->GetRasterBand(1)->RasterIO(GF_Write, spike.column, spike.row, 1, 1, &value, 1,
                                                 1, GDT_Float64, 0, 0) == CE_None;
    // Taken before CPLErrorReset below clears it.
    const std::string message = lastGdalMessage();
    if (copy) {
        // Closing writes the last blocks; a failure there shows only as GDAL's last error.
        CPLErrorReset();
        copy.reset();
        // A failure while closing fails the whole write even when the cell itself was written.
        written = written && CPLGetLastErrorType() != CE_Failure;
    }
    std::error_code renameError;
    if (written) {
        std::filesystem::rename(partial, output, renameError);
    }
    // On any failure the partial file is removed, quietly, and the refusal gives the rename error
    // when there is one, otherwise GDAL's message.
    if (!written || renameError) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return refuse("cannot write " + output.string() +
                      (renameError ? ": " + renameError.message() : message));
    }
    std::printf(
        "%s: levelled cell (column %d, row %d) from %.0f m to %.0f m, the mean of its "
        "neighbours (highest %.0f m); wrote %s\n",
        kProgramName, spike.column, spike.row, spike.altitude, spike.replacement,
        spike.highestNeighbour, output.c_str());
    return 0;
}
