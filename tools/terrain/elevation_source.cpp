/*
 * Opens an elevation raster through GDAL and works out, in the constructor, what the converter
 * later asks of it: the dataset, its files, its coordinate system as WKT, whether that was
 * assumed, and its longitude/latitude extent. The steps run in order: register drivers, open
 * (perhaps switching to a subdataset), list files, read the corner bounds, choose the coordinate
 * system from those bounds, then turn the bounds into degrees. Failures are thrown as
 * ConversionError with the quoted raster name and GDAL's last message.
 */
#include "tools/terrain/elevation_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cpl_conv.h>
#include <cstdint>
#include <gdal_priv.h>
#include <mutex>
#include <ogr_spatialref.h>
#include <vector>

#include "gridfile/longitude_wrap.h"
#include "platform/gdal/quiet_gdal_errors.h"
#include "tools/terrain/conversion_error.h"

namespace orolune::terrain {
namespace {

// Opened read-only and as a raster only; GDALOpenEx gives null on failure, which the callers turn
// into an error.
GDALDataset* openRaster(const std::string& name) {
    return GDALDataset::FromHandle(
        GDALOpenEx(name.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
}

struct Subdataset {
    std::string name;
    std::string description;
};

std::vector<Subdataset> listSubdatasets(GDALDataset& dataset) {
    std::vector<Subdataset> found;
    // Keys are numbered from 1, and the first missing _NAME ends the list, so a file without
    // subdatasets gives an empty list.
    for (int i = 1;; ++i) {
        std::string key = "SUBDATASET_" + std::to_string(i);
        const char* name = dataset.GetMetadataItem((key + "_NAME").c_str(), "SUBDATASETS");
        if (!name) {
            break;
        }
        const char* description = dataset.GetMetadataItem((key + "_DESC").c_str(), "SUBDATASETS");
        found.push_back({name, description ? description : name});
    }
    return found;
}

bool namesVariable(const std::string& subdatasetName, const std::string& variable) {
    // netCDF names end in ":variable", HDF5 in "://variable" or "://group/variable".
    for (const std::string& ending : {":" + variable, "/" + variable}) {
        if (subdatasetName.size() >= ending.size() &&
            subdatasetName.compare(subdatasetName.size() - ending.size(), ending.size(), ending) ==
                0) {
            return true;
        }
    }
    return false;
}

std::string listedVariables(const std::vector<Subdataset>& subdatasets) {
    std::string list;
    for (const Subdataset& subdataset : subdatasets) {
        list += "\n  " + subdataset.name;
    }
    return list;
}

// Where the raster's corners lie in its own coordinates.
struct RasterBounds {
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    // One cell's height, as slack for a grid whose cell centres sit on the poles.
    double cellHeight = 0;
};

RasterBounds readRasterBounds(GDALDataset& dataset, const std::string& shownName) {
    std::array<double, 6> transform{};
    if (dataset.GetGeoTransform(transform.data()) != CE_None) {
        throw ConversionError(shownName +
                              " has no georeferencing: its cells have no position on the earth");
    }
    const double columns = dataset.GetRasterXSize();
    const double rows = dataset.GetRasterYSize();
    RasterBounds bounds;
    // All four corners are transformed because a rotated geotransform (non-zero transform[2] or
    // [4]) can put the extremes at any corner.
    for (auto [pixel, line] : {std::pair{0.0, 0.0}, {columns, 0.0}, {0.0, rows}, {columns, rows}}) {
        double x = transform[0] + pixel * transform[1] + line * transform[2];
        double y = transform[3] + pixel * transform[4] + line * transform[5];
        bounds.minX = std::min(bounds.minX, x);
        bounds.maxX = std::max(bounds.maxX, x);
        bounds.minY = std::min(bounds.minY, y);
        bounds.maxY = std::max(bounds.maxY, y);
    }
    // For a north-up raster transform[4] is 0, so a 0.25° grid gives a cellHeight of 0.25.
    bounds.cellHeight = std::abs(transform[5]) + std::abs(transform[4]);
    return bounds;
}

struct CoordinateSystem {
    OGRSpatialReference reference;
    bool assumed = false;
};

// The raster's own coordinate system; WGS 84 degrees for one that carries
// none but whose coordinates can only be degrees.
CoordinateSystem coordinateSystemOf(GDALDataset& dataset, const RasterBounds& bounds,
                                    const std::string& shownName) {
    CoordinateSystem system;
    const OGRSpatialReference* own = dataset.GetSpatialRef();
    if (own && !own->IsEmpty()) {
        system.reference = *own;
    } else {
        // Without a coordinate system, longitudes must lie within ±kTurnDegrees and latitudes
        // within ±90 plus one cell: a 0.5° grid with cell centres on the poles has edges at ±90.25
        // and is still taken as degrees.
        if (bounds.minX < -grid::kTurnDegrees || bounds.maxX > grid::kTurnDegrees ||
            bounds.minY < -90 - bounds.cellHeight || bounds.maxY > 90 + bounds.cellHeight) {
            throw ConversionError(shownName +
                                  " has no coordinate system and its coordinates are not degrees");
        }
        system.reference.SetWellKnownGeogCS("WGS84");
        system.assumed = true;
    }
    // Longitude-first order, so that the x values of the geotransform are read as longitudes when
    // the bounds are transformed and when IsGeographic is checked.
    system.reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return system;
}

std::string wktOf(const OGRSpatialReference& system) {
    char* wkt = nullptr;
    system.exportToWkt(&wkt);
    std::string text = wkt ? wkt : "";
    CPLFree(wkt);
    return text;
}

GeoBox geographicExtentOf(const OGRSpatialReference& system, const RasterBounds& bounds,
                          const std::string& shownName) {
    if (system.IsGeographic()) {
        // The bounds are already degrees; only the latitudes are clipped, since the pole slack
        // allowed above can give edges past ±90.
        return GeoBox{bounds.minX, std::max(bounds.minY, -90.0), bounds.maxX,
                      std::min(bounds.maxY, 90.0)};
    }
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toDegrees(
        OGRCreateCoordinateTransformation(&system, &wgs84));
    GeoBox extent;
    if (!toDegrees ||
        !toDegrees->TransformBounds(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY,
                                    &extent.west, &extent.south, &extent.east, &extent.north, 21)) {
        throw ConversionError(shownName +
                              ": cannot turn its coordinates into longitude and latitude" +
                              gdal::QuietGdalErrors::lastMessage());
    }
    // A raster across 180° comes back with its west edge east of its east edge.
    return grid::boxAcross180(extent);
}

std::vector<std::filesystem::path> filesOf(GDALDataset& dataset) {
    std::vector<std::filesystem::path> files;
    char** list = dataset.GetFileList();
    for (char** file = list; file && *file; ++file) {
        files.emplace_back(*file);
    }
    CSLDestroy(list);
    return files;
}

// Block cache for the whole process: enough for the warper's chunks, and
// small enough that a huge tiled or striped raster does not fill the
// machine's memory (GDAL's own default is 5 % of it). GDAL_CACHEMAX, when
// set, still decides.
constexpr std::int64_t kBlockCacheBytes = 64ll * 1024 * 1024;

}  // namespace

void registerRasterDrivers() {
    // call_once keeps registration and cache sizing to one pass, however many sources are opened
    // and from whichever threads.
    static std::once_flag registered;
    std::call_once(registered, [] {
        GDALAllRegister();
        if (!CPLGetConfigOption("GDAL_CACHEMAX", nullptr)) {
            GDALSetCacheMax64(kBlockCacheBytes);
        }
    });
}

ElevationSource::ElevationSource(const std::string& name,
                                 const std::optional<std::string>& variable) {
    registerRasterDrivers();
    // Lives through the whole constructor, so each GDAL call below runs under it and its last
    // message can be added to an error.
    gdal::QuietGdalErrors quiet;
    const std::string shownName = "\"" + name + "\"";

    openChosenRaster(name, variable, shownName);
    files_ = filesOf(*dataset_);
    RasterBounds bounds = readRasterBounds(*dataset_, shownName);
    CoordinateSystem system = coordinateSystemOf(*dataset_, bounds, shownName);
    coordinateSystemAssumed_ = system.assumed;
    geographic_ = system.reference.IsGeographic();
    coordinateSystemWkt_ = wktOf(system.reference);
    geographicExtent_ = geographicExtentOf(system.reference, bounds, shownName);
}

void ElevationSource::openChosenRaster(const std::string& name,
                                       const std::optional<std::string>& variable,
                                       const std::string& shownName) {
    dataset_.reset(openRaster(name));
    if (!dataset_) {
        throw ConversionError("cannot read elevation raster " + shownName +
                              gdal::QuietGdalErrors::lastMessage());
    }
    if (std::optional<std::string> chosen = chosenSubdataset(variable, shownName)) {
        // Replacing the container with the chosen subdataset closes the container; the error then
        // names the subdataset string, not the quoted file name.
        dataset_.reset(openRaster(*chosen));
        if (!dataset_) {
            throw ConversionError("cannot read elevation raster " + *chosen +
                                  gdal::QuietGdalErrors::lastMessage());
        }
    }
    if (dataset_->GetRasterCount() < 1) {
        throw ConversionError(shownName + " holds no raster band");
    }
}

std::optional<std::string> ElevationSource::chosenSubdataset(
    const std::optional<std::string>& variable, const std::string& shownName) const {
    std::vector<Subdataset> subdatasets = listSubdatasets(*dataset_);
    if (!variable) {
        // With no --variable, a file with bands of its own is used as it is, a file with exactly
        // one subdataset switches to it, and two or more are refused with the list.
        if (dataset_->GetRasterCount() > 0 || subdatasets.empty()) {
            return std::nullopt;
        }
        if (subdatasets.size() == 1) {
            return subdatasets.front().name;
        }
        throw ConversionError(shownName +
                              " holds several variables; name one with --variable or pass one of:" +
                              listedVariables(subdatasets));
    }
    auto match = std::find_if(subdatasets.begin(), subdatasets.end(), [&](const Subdataset& s) {
        return namesVariable(s.name, *variable);
    });
    if (match != subdatasets.end()) {
        return match->name;
    }
    // A file with a single variable shows it as its own band.
    GDALRasterBand* band = dataset_->GetRasterCount() > 0 ? dataset_->GetRasterBand(1) : nullptr;
    const char* bandVariable = band ? band->GetMetadataItem("NETCDF_VARNAME") : nullptr;
    if (!bandVariable || *variable != bandVariable) {
        throw ConversionError(
            shownName + " has no variable \"" + *variable + "\"" +
            (subdatasets.empty() ? "" : "; it holds:" + listedVariables(subdatasets)));
    }
    return std::nullopt;
}

ElevationSource::~ElevationSource() = default;

double ElevationSource::cellWidthDegrees() const {
    // Mean sizes from the extent in degrees, so for a projected raster they average over the
    // reprojected box.
    return geographicExtent_.width() / dataset_->GetRasterXSize();
}

double ElevationSource::cellHeightDegrees() const {
    return geographicExtent_.height() / dataset_->GetRasterYSize();
}

}  // namespace orolune::terrain
