// orolune-despike: copies an elevation raster with one lone false spike
// levelled, so that a built-in terrain ships without it and the edit can be
// made again from the published file.
//
//   orolune-despike --near LON,LAT [--radius CELLS] [--rise M] SOURCE OUTPUT
//
// Looks for the highest cell within CELLS (default 2) of the point; when it
// stands more than M metres (default 1000) above all eight neighbours it is
// set to their mean. Anything else is refused and nothing is written.

#include <cpl_conv.h>
#include <cstdio>
#include <filesystem>
#include <gdal_priv.h>
#include <memory>
#include <ogr_spatialref.h>
#include <optional>
#include <string>
#include <vector>

#include "tools/despike/lone_spike.h"

using namespace orolune::despike;

namespace {

constexpr const char* kProgramName = "orolune-despike";
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

struct Arguments {
    double lon = 0, lat = 0;
    int radius = 2;
    double rise = 1000;
    std::string source, output;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    bool nearGiven = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (argument == "--near" && hasValue) {
                const std::string value = argv[++i];
                const auto comma = value.find(',');
                if (comma == std::string::npos) {
                    return std::nullopt;
                }
                std::size_t usedLon = 0, usedLat = 0;
                arguments.lon = std::stod(value.substr(0, comma), &usedLon);
                arguments.lat = std::stod(value.substr(comma + 1), &usedLat);
                if (usedLon != comma || usedLat != value.size() - comma - 1) {
                    return std::nullopt;
                }
                nearGiven = true;
            } else if (argument == "--radius" && hasValue) {
                arguments.radius = std::stoi(argv[++i]);
            } else if (argument == "--rise" && hasValue) {
                arguments.rise = std::stod(argv[++i]);
            } else if (argument.starts_with("--")) {
                return std::nullopt;
            } else {
                positional.push_back(argument);
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!nearGiven || positional.size() != 2 || arguments.radius < 0) {
        return std::nullopt;
    }
    arguments.source = positional[0];
    arguments.output = positional[1];
    return arguments;
}

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

std::string lastGdalMessage() {
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? std::string(": ") + message : std::string();
}

// The raster cell (column, row) holding a longitude/latitude point.
std::optional<std::pair<int, int>> cellOfPoint(GDALDataset& dataset, double lon, double lat) {
    double x = lon, y = lat;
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
    const std::optional<Arguments> arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "usage: %s --near LON,LAT [--radius CELLS] [--rise M] SOURCE OUTPUT\n",
                     kProgramName);
        return kExitUsage;
    }
    GDALAllRegister();
    CPLPushErrorHandler(CPLQuietErrorHandler);

    Dataset source(GDALDataset::FromHandle(GDALOpenEx(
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
    Dataset copy(geoTiff ? geoTiff->CreateCopy(partial.c_str(), source.get(), FALSE,
                                               const_cast<char**>(options), nullptr, nullptr)
                         : nullptr);
    double value = spike.replacement;
    bool written =
        copy && copy->GetRasterBand(1)->RasterIO(GF_Write, spike.column, spike.row, 1, 1, &value, 1,
                                                 1, GDT_Float64, 0, 0) == CE_None;
    const std::string message = lastGdalMessage();
    if (copy) {
        // Closing writes the last blocks; a failure there shows only as GDAL's last error.
        CPLErrorReset();
        copy.reset();
        written = written && CPLGetLastErrorType() != CE_Failure;
    }
    std::error_code renameError;
    if (written) {
        std::filesystem::rename(partial, output, renameError);
    }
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
