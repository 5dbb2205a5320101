// Routes read from small GPX, GeoJSON and KML files whose points the tests
// know: which line each file gives, its points in longitude/latitude order,
// the layer and feature chosen, and the one-line refusals.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "routefile/read_route_file.h"

namespace {

namespace fs = std::filesystem;
using orolune::route::readRouteFile;
using orolune::route::RouteChoice;

std::string fixture(const std::string& name) {
    return (fs::path(OROLUNE_ROUTE_FIXTURES) / name).string();
}

using Points = std::vector<std::pair<double, double>>;  // longitude, latitude

// A layer's name (nullptr: none) and a feature's place (nothing: none).
struct Choice {
    const char* layer = nullptr;
    std::optional<long long> feature;
    RouteChoice asRouteChoice() const {
        RouteChoice choice;
        if (layer)
            choice.layer = layer;
        choice.feature = feature;
        return choice;
    }
};

struct Reading {
    const char* file;
    Choice choice;
    Points expected;
};

TEST(RouteFile, ReadsTheChosenLineInLongitudeLatitudeOrder) {
    const std::vector<Reading> cases = {
        // The first track, its two segments joined; the waypoint and the
        // route before it in the file are not lines of a track.
        {"two_segments.gpx",
         {},
         {{138.1, 35.1}, {138.2, 35.2}, {138.3, 35.3}, {138.4, 35.4}, {138.6, 35.45}}},
        // No track: the first route.
        {"route_only.gpx", {}, {{137.0, 36.0}, {137.1, 36.1}, {137.05, 36.2}}},
        // A GPX layer by name, and a feature of it.
        {"two_segments.gpx", {"routes", {}}, {{137.0, 36.0}, {137.1, 36.1}}},
        {"two_segments.gpx", {"tracks", 1}, {{139.0, 34.0}, {139.1, 34.1}}},
        {"route_only.gpx", {"routes", 1}, {{130.0, 30.0}, {130.1, 30.1}}},
        // GeoJSON: the point before it is passed over; a multi-line's parts
        // are joined in order.
        {"lines.geojson", {}, {{137.6, 36.2}, {137.7, 36.3}, {137.8, 36.25}}},
        {"lines.geojson", {{}, 2}, {{139.0, 35.0}, {139.1, 35.1}, {139.2, 35.2}, {139.3, 35.25}}},
        // KML, its heights left out.
        {"path.kml", {}, {{137.9, 36.05}, {138.0, 36.0}, {138.1, 35.95}}},
    };
    for (const Reading& c : cases) {
        const std::string what = std::string(c.file) + " layer " +
                                 (c.choice.layer ? c.choice.layer : "-") + " feature " +
                                 std::to_string(c.choice.feature.value_or(-1));
        const auto read = readRouteFile(fixture(c.file), c.choice.asRouteChoice());
        ASSERT_TRUE(read.done()) << what << ": " << read.reason();
        EXPECT_EQ(read->name, c.file) << what;
        ASSERT_EQ(read->points.size(), c.expected.size()) << what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(read->points[i].lon, c.expected[i].first, 1e-9) << what << " point " << i;
            EXPECT_NEAR(read->points[i].lat, c.expected[i].second, 1e-9) << what << " point " << i;
        }
    }
}

// Web Mercator metres become degrees: longitude x / R, latitude
// atan(sinh(y / R)) on the sphere of radius R = 6378137 m.
TEST(RouteFile, ReprojectsOtherCoordinateSystemsToLongitudeLatitude) {
    const auto read = readRouteFile(fixture("web_mercator.geojson"));
    ASSERT_TRUE(read.done()) << read.reason();
    const double radius = 6378137.0;
    const double degrees = 180.0 / M_PI;
    const Points metres = {{15360000.0, 4200000.0}, {15400000.0, 4250000.0}};
    ASSERT_EQ(read->points.size(), metres.size());
    for (std::size_t i = 0; i < metres.size(); ++i) {
        EXPECT_NEAR(read->points[i].lon, metres[i].first / radius * degrees, 1e-7) << i;
        EXPECT_NEAR(read->points[i].lat, std::atan(std::sinh(metres[i].second / radius)) * degrees,
                    1e-7)
            << i;
    }
}

struct Refused {
    const char* what;
    std::string path;
    Choice choice;
    const char* saying;  // a piece of the reason
};

TEST(RouteFile, RefusesWithOneLineNamingTheFile) {
    const fs::path folder =
        fs::temp_directory_path() / ("orolune-route-file-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "a folder.gpx");
    std::ofstream(folder / "empty.gpx").close();
    std::ofstream(folder / "cut.geojson") << "{\"type\": \"FeatureCollection\", \"features\": [";
    const std::vector<Refused> cases = {
        {"missing", (folder / "none.gpx").string(), {}, "no such file"},
        {"a folder", (folder / "a folder.gpx").string(), {}, "not a regular file"},
        {"empty", (folder / "empty.gpx").string(), {}, "not a vector file"},
        {"cut short", (folder / "cut.geojson").string(), {}, "not a vector file"},
        {"text", fixture("words.txt"), {}, "not a vector file"},
        {"a raster", fixture("a_raster.asc"), {}, "not a vector file"},
        {"waypoints only", fixture("waypoints_only.gpx"), {}, "holds no line"},
        {"points only", fixture("points_only.geojson"), {}, "holds no line"},
        {"no such layer", fixture("two_segments.gpx"), {"rivers", {}}, "no layer \"rivers\""},
        {"a layer of points", fixture("two_segments.gpx"), {"waypoints", {}}, "holds no line"},
        {"feature past the end", fixture("two_segments.gpx"), {"tracks", 2}, "no feature 2"},
        {"negative feature", fixture("lines.geojson"), {{}, -1}, "no feature -1"},
        {"feature without a line", fixture("lines.geojson"), {{}, 0}, "holds no line"},
    };
    for (const Refused& c : cases) {
        const auto read = readRouteFile(c.path, c.choice.asRouteChoice());
        ASSERT_FALSE(read.done()) << c.what;
        EXPECT_EQ(read.exitStatus(), orolune::kExitRefused) << c.what;
        EXPECT_NE(read.reason().find(c.saying), std::string::npos)
            << c.what << ": " << read.reason();
        EXPECT_EQ(read.reason().rfind("\"" + c.path + "\"", 0), 0u)
            << c.what << ": " << read.reason();
        EXPECT_EQ(read.reason().find('\n'), std::string::npos) << c.what << ": " << read.reason();
    }
    fs::remove_all(folder);
}

// The track over Mt Fuji shipped with the tests: twelve points from the
// fifth station to the summit, climbing south-west at the end.
TEST(RouteFile, ReadsTheYoshidaTrail) {
    const auto read = readRouteFile(fixture("yoshida_trail.gpx"));
    ASSERT_TRUE(read.done()) << read.reason();
    ASSERT_EQ(read->points.size(), 12u);
    EXPECT_NEAR(read->points.front().lon, 138.7328, 1e-9);
    EXPECT_NEAR(read->points.front().lat, 35.3953, 1e-9);
    EXPECT_NEAR(read->points.back().lon, 138.7315, 1e-9);
    EXPECT_NEAR(read->points.back().lat, 35.3628, 1e-9);
}

}  // namespace
