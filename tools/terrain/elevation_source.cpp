#include "tools/terrain/elevation_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gdal_priv.h>
#include <mutex>
#include <ogr_spatialref.h>
#include <vector>

#include "tools/terrain/conversion_error.h"

namespace orolune::terrain {
namespace {

// Keeps GDAL from printing its own error lines while a source is opened;
// its last message goes into ours instead.
class QuietRasterErrors {
public:
    QuietRasterErrors() {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~QuietRasterErrors() { CPLPopErrorHandler(); }
    QuietRasterErrors(const QuietRasterErrors&) = delete;
    QuietRasterErrors& operator=(const QuietRasterErrors&) = delete;

    static std::string lastMessage() {
        const char* message = CPLGetLastErrorMsg();
        return message && *message ? std::string(": ") + message : std::string();
    }
};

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

}  // namespace

void registerRasterDrivers() {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
}

void ElevationSource::DatasetCloser::operator()(GDALDataset* dataset) const {
    GDALClose(GDALDataset::ToHandle(dataset));
}

ElevationSource::ElevationSource(const std::string& name,
                                 const std::optional<std::string>& variable) {
    registerRasterDrivers();
    QuietRasterErrors quiet;
    const std::string shownName = "\"" + name + "\"";

    dataset_.reset(openRaster(name));
    if (!dataset_) {
        throw ConversionError("cannot read elevation raster " + shownName +
                              QuietRasterErrors::lastMessage());
    }

    std::vector<Subdataset> subdatasets = listSubdatasets(*dataset_);
    std::optional<std::string> chosen;
    if (variable) {
        auto match = std::find_if(subdatasets.begin(), subdatasets.end(), [&](const Subdataset& s) {
            return namesVariable(s.name, *variable);
        });
        if (match != subdatasets.end()) {
            chosen = match->name;
        } else {
            // A file with a single variable shows it as its own band.
            GDALRasterBand* band =
                dataset_->GetRasterCount() > 0 ? dataset_->GetRasterBand(1) : nullptr;
            const char* bandVariable = band ? band->GetMetadataItem("NETCDF_VARNAME") : nullptr;
            if (!bandVariable || *variable != bandVariable) {
                throw ConversionError(
                    shownName + " has no variable \"" + *variable + "\"" +
                    (subdatasets.empty() ? "" : "; it holds:" + listedVariables(subdatasets)));
            }
        }
    } else if (dataset_->GetRasterCount() == 0 && subdatasets.size() == 1) {
        chosen = subdatasets.front().name;
    } else if (dataset_->GetRasterCount() == 0 && !subdatasets.empty()) {
        throw ConversionError(shownName +
                              " holds several variables; name one with --variable or pass one of:" +
                              listedVariables(subdatasets));
    }
    if (chosen) {
        dataset_.reset(openRaster(*chosen));
        if (!dataset_) {
            throw ConversionError("cannot read elevation raster " + *chosen +
                                  QuietRasterErrors::lastMessage());
        }
    }
    if (dataset_->GetRasterCount() < 1) {
        throw ConversionError(shownName + " holds no raster band");
    }

    std::array<double, 6> transform{};
    if (dataset_->GetGeoTransform(transform.data()) != CE_None) {
        throw ConversionError(shownName +
                              " has no georeferencing: its cells have no position on the earth");
    }
    const double columns = dataset_->GetRasterXSize();
    const double rows = dataset_->GetRasterYSize();
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (auto [pixel, line] : {std::pair{0.0, 0.0}, {columns, 0.0}, {0.0, rows}, {columns, rows}}) {
        double x = transform[0] + pixel * transform[1] + line * transform[2];
        double y = transform[3] + pixel * transform[4] + line * transform[5];
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }

    OGRSpatialReference system;
    system.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const OGRSpatialReference* own = dataset_->GetSpatialRef();
    if (own && !own->IsEmpty()) {
        system = *own;
        system.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    } else {
        // Without a coordinate system, only coordinates that can be nothing
        // but degrees are accepted; a cell of slack lets a grid whose cell
        // centres sit on the poles through.
        const double slackY = std::abs(transform[5]) + std::abs(transform[4]);
        if (minX < -360 || maxX > 360 || minY < -90 - slackY || maxY > 90 + slackY) {
            throw ConversionError(shownName +
                                  " has no coordinate system and its coordinates are not degrees");
        }
        system.SetWellKnownGeogCS("WGS84");
        coordinateSystemAssumed_ = true;
    }
    geographic_ = system.IsGeographic();
    char* wkt = nullptr;
    system.exportToWkt(&wkt);
    coordinateSystemWkt_ = wkt ? wkt : "";
    CPLFree(wkt);

    if (geographic_) {
        geographicExtent_ = GeoBox{minX, std::max(minY, -90.0), maxX, std::min(maxY, 90.0)};
        return;
    }
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toDegrees(
        OGRCreateCoordinateTransformation(&system, &wgs84));
    GeoBox extent;
    if (!toDegrees || !toDegrees->TransformBounds(minX, minY, maxX, maxY, &extent.west,
                                                  &extent.south, &extent.east, &extent.north, 21)) {
        throw ConversionError(shownName +
                              ": cannot turn its coordinates into longitude and latitude" +
                              QuietRasterErrors::lastMessage());
    }
    geographicExtent_ = extent;
}

ElevationSource::~ElevationSource() = default;

double ElevationSource::cellWidthDegrees() const {
    return geographicExtent_.width() / dataset_->GetRasterXSize();
}

double ElevationSource::cellHeightDegrees() const {
    return geographicExtent_.height() / dataset_->GetRasterYSize();
}

}  // namespace orolune::terrain
