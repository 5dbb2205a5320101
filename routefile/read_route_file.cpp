/*
 * Reads one line from a vector file through GDAL and returns its points in longitude and latitude.
 * readRouteFile checks the path with the filesystem first, then opens the file read-only while a
 * QuietGdalErrors is alive, so GDAL's messages end up in the refusals. layersToSearch picks the
 * layers, chosenFeature or firstLine takes one feature, and linePoints flattens its geometries
 * into one point list. ToLonLat, built from the layer the line came from, then reprojects the
 * points when that layer is not already in WGS84. Every failure is returned as a refusal that
 * starts with the quoted path.
 */
#include "routefile/read_route_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gdal.h>
#include <gdal_priv.h>
#include <memory>
#include <mutex>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#include <vector>

#include "common/text.h"
#include "platform/gdal/quiet_gdal_errors.h"

namespace orolune::route {
namespace {

namespace fs = std::filesystem;

void registerVectorDrivers() {
    // GDALAllRegister runs once per process however many files are read, even when several threads
    // read at once.
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
}

struct GeometryDeleter {
    // A geometry returned by getLinearGeometry belongs to the caller and is freed through OGR's
    // factory.
    void operator()(OGRGeometry* geometry) const { OGRGeometryFactory::destroyGeometry(geometry); }
};
using OwnedGeometry = std::unique_ptr<OGRGeometry, GeometryDeleter>;

// The points of a line, of a multi-line's parts in order, or of the lines of
// a collection in order; curves are read as the lines that approximate them.
void appendLines(const OGRGeometry& geometry, RoutePoints& points) {
    const OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
    if (type == wkbLineString || type == wkbLinearRing) {
        const auto& line = static_cast<const OGRSimpleCurve&>(geometry);
        for (int i = 0; i < line.getNumPoints(); ++i)
            points.push_back({line.getX(i), line.getY(i)});
    } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
        const auto& collection = static_cast<const OGRGeometryCollection&>(geometry);
        for (int i = 0; i < collection.getNumGeometries(); ++i)
            appendLines(*collection.getGeometryRef(i), points);
    } else if (OGR_GT_IsCurve(type) || OGR_GT_IsSubClassOf(type, wkbMultiCurve)) {
        // A curve is approximated by a line built with default settings, and when GDAL builds none
        // the curve adds nothing.
        const OwnedGeometry linear(geometry.getLinearGeometry());
        if (linear)
            appendLines(*linear, points);
    }
}

// The feature's line points, none when it holds no line.
RoutePoints linePoints(OGRFeature& feature) {
    RoutePoints points;
    // Every geometry field contributes in field order, so two line fields give their points
    // concatenated; null fields are skipped.
    for (int i = 0; i < feature.GetGeomFieldCount(); ++i)
        if (const OGRGeometry* geometry = feature.GetGeomFieldRef(i); geometry)
            appendLines(*geometry, points);
    return points;
}

// Longitude and latitude from the layer's coordinates. Without a coordinate
// system the coordinates are taken for longitude and latitude as they are.
class ToLonLat {
public:
    static Outcome<ToLonLat> forLayer(OGRLayer& layer, const std::string& shownName) {
        ToLonLat converter;
        const OGRSpatialReference* own = layer.GetSpatialRef();
        // With no coordinate system, or an empty one, there is no transformation and convert
        // leaves the points unchanged.
        if (!own || own->IsEmpty())
            return converter;
        OGRSpatialReference wgs84;
        wgs84.SetWellKnownGeogCS("WGS84");
        // Traditional GIS order keeps x as longitude and y as latitude on both sides; otherwise
        // WGS84 would follow its authority order, latitude first.
        wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        OGRSpatialReference source(*own);
        source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        if (source.IsSame(&wgs84))
            return converter;
        converter.transformation_.reset(OGRCreateCoordinateTransformation(&source, &wgs84));
        // A failed creation becomes a refusal carrying GDAL's last message, which the caller's
        // QuietGdalErrors kept quiet.
        if (!converter.transformation_)
            return refuse(shownName + ": cannot convert its coordinates to longitude/latitude" +
                          gdal::QuietGdalErrors::lastMessage());
        return converter;
    }

    Outcome<void> convert(RoutePoints& points, const std::string& shownName) const {
        if (!transformation_)
            return done();
        // The points are split into separate x and y arrays because Transform takes them that way,
        // with no z.
        std::vector<double> x, y;
        for (const LonLat& point : points) {
            x.push_back(point.lon);
            y.push_back(point.lat);
        }
        std::vector<int> success(points.size(), FALSE);
        if (!transformation_->Transform(static_cast<int>(points.size()), x.data(), y.data(),
                                        nullptr, success.data()))
            return refuse(shownName + ": cannot convert its coordinates to longitude/latitude" +
                          gdal::QuietGdalErrors::lastMessage());
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {x[i], y[i]};
        return done();
    }

private:
    std::unique_ptr<OGRCoordinateTransformation> transformation_;
};

bool isGpx(GDALDataset& dataset) {
    GDALDriver* driver = dataset.GetDriver();
    // GPX is recognised by the driver that opened the file, not by the extension, so a GPX file
    // with another suffix still gets the tracks-then-routes order.
    return driver && std::string(driver->GetDescription()) == "GPX";
}

// The layers to look in, in order: the one named; a GPX file's tracks, then
// its routes; or every layer of another file.
Outcome<std::vector<OGRLayer*>> layersToSearch(GDALDataset& dataset, const RouteChoice& choice,
                                               const std::string& shownName) {
    std::vector<OGRLayer*> layers;
    // A named layer is the only one searched, and a missing name is refused rather than falling
    // back to other layers.
    if (choice.layer) {
        OGRLayer* layer = dataset.GetLayerByName(choice.layer->c_str());
        if (!layer)
            return refuse(shownName + " has no layer " + text::quoted(*choice.layer));
        layers.push_back(layer);
    } else if (isGpx(dataset)) {
        // Tracks are searched before routes, other GPX layers are never searched, and either of
        // the two may be absent.
        for (const char* name : {"tracks", "routes"})
            if (OGRLayer* layer = dataset.GetLayerByName(name))
                layers.push_back(layer);
    } else {
        for (int i = 0; i < dataset.GetLayerCount(); ++i)
            layers.push_back(dataset.GetLayer(i));
    }
    return layers;
}

struct FoundLine {
    OGRLayer* layer = nullptr;
    RoutePoints points;
};

// Feature number `index` of the layer (from 0, in the layer's order).
Outcome<FoundLine> chosenFeature(OGRLayer& layer, long long index, const std::string& shownName) {
    // Index 3 in a layer named tracks gives "feature 3 of the layer" followed by the quoted name,
    // which every refusal below reuses.
    const std::string where =
        "feature " + std::to_string(index) + " of the layer " + text::quoted(layer.GetName());
    if (index < 0)
        return refuse(shownName + " has no " + where);
    // Reading restarts at the first feature so that earlier reads of this layer do not shift the
    // count.
    layer.ResetReading();
    long long at = 0;
    for (auto& feature : layer) {
        // at counts every feature read, so after the loop it holds the layer's size. For example,
        // index 5 in a three-feature layer is refused with "(it has 3 features)".
        if (at++ != index)
            continue;
        RoutePoints points = linePoints(*feature);
        // The chosen feature must itself hold a line; unlike firstLine, there is no moving on to
        // the next feature.
        if (points.empty())
            return refuse(shownName + ": the " + where + " holds no line");
        return FoundLine{&layer, std::move(points)};
    }
    return refuse(shownName + " has no " + where + " (it has " + std::to_string(at) + " features)");
}

// The first feature holding a line in the first of the layers that has one.
std::optional<FoundLine> firstLine(const std::vector<OGRLayer*>& layers) {
    for (OGRLayer* layer : layers) {
        // Each layer is read from its start, features without line points are passed over, and the
        // first feature with points wins.
        layer->ResetReading();
        for (auto& feature : *layer) {
            RoutePoints points = linePoints(*feature);
            if (!points.empty())
                return FoundLine{layer, std::move(points)};
        }
    }
    return std::nullopt;
}

}  // namespace

Outcome<RouteFile> readRouteFile(const std::string& path, const RouteChoice& choice) {
    const std::string shownName = text::quoted(path);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // With the error code, fs::status does not throw, and when it fails the status reads as not
    // existing.
    if (!fs::exists(status))
        return refuse(shownName + ": no such file");
    if (!fs::is_regular_file(status))
        return refuse(shownName + " is not a regular file");
    // Opening and closing the file at once turns a permission problem into a refusal with the
    // system's reason before GDAL tries the file.
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
        std::fclose(file);
    else
        return refuse(shownName + " cannot be read: " + std::strerror(errno));

    registerVectorDrivers();
    // quiet lives until the function returns, so GDAL stays silent through the layer, feature and
    // coordinate steps, and lastMessage can read its errors there.
    gdal::QuietGdalErrors quiet;
    GDALDatasetUniquePtr dataset(GDALDataset::FromHandle(
        GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
    if (!dataset)
        return refuse(shownName + " is not a vector file that GDAL reads");

    auto layers = layersToSearch(*dataset, choice, shownName);
    if (!layers)
        return layers.refusal();
    std::optional<FoundLine> found;
    // A feature number applies only to the first layer searched: the named one, a GPX file's
    // tracks (or its routes when it has no tracks), or else the file's first layer.
    if (choice.feature) {
        // An empty list, such as a GPX file with neither tracks nor routes, is refused before
        // front() is used.
        if (layers->empty())
            return refuse(shownName + " holds no line");
        auto chosen = chosenFeature(*layers->front(), *choice.feature, shownName);
        if (!chosen)
            return chosen.refusal();
        found = std::move(chosen.value());
    } else {
        found = firstLine(*layers);
    }
    if (!found)
        return refuse(shownName + " holds no line" +
                      (choice.layer ? " in the layer " + text::quoted(*choice.layer) : ""));

    // The conversion comes from the found line's own layer, since layers of one file may use
    // different coordinate systems.
    auto toLonLat = ToLonLat::forLayer(*found->layer, shownName);
    if (!toLonLat)
        return toLonLat.refusal();
    if (auto converted = toLonLat->convert(found->points, shownName); !converted)
        return converted.refusal();
    // The route is shown by its file name only, so /data/ride.gpx gives ride.gpx.
    return RouteFile{std::move(found->points), fs::path(path).filename().string()};
}

}  // namespace orolune::route
