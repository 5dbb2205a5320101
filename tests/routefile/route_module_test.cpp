// The route module loaded as the window loads it: nothing at construction,
// the module at the first read, the same route as the reader linked in, and
// one-line refusals from the reader and from the loading itself.
#include "routefile/route_module.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "routefile/read_route_file.h"
#include "tests/doubles/recording_route_reader.h"

namespace {

namespace fs = std::filesystem;
using orolune::route::RouteChoice;
using orolune::route::RouteModule;

// Joins a fixture's name to the folder named by OROLUNE_ROUTE_FIXTURES, the same folder the linked
// reader's tests use.
std::string fixture(const std::string& name) {
    return (fs::path(OROLUNE_ROUTE_FIXTURES) / name).string();
}

TEST(RouteModule, ReadsTheSameRoutesAsTheReaderOnceLoaded) {
    // One module serves every case below, so the first read loads it and each later read reuses
    // what is already loaded.
    RouteModule module(OROLUNE_ROUTE_MODULE_PATH);
    EXPECT_FALSE(module.loaded()) << "nothing is loaded before the first route";
    struct Case {
        const char* file;
        const char* layer;  // nullptr: none
        std::optional<long long> feature;
    };
    const std::vector<Case> cases = {
        {"two_segments.gpx", nullptr, {}},     {"two_segments.gpx", "tracks", 1},
        {"lines.geojson", nullptr, 2},         {"path.kml", nullptr, {}},
        {"web_mercator.geojson", nullptr, {}}, {"yoshida_trail.gpx", nullptr, {}}};
    for (const Case& c : cases) {
        RouteChoice choice;
        if (c.layer)
            choice.layer = c.layer;
        choice.feature = c.feature;
        // The same file and choice go through the linked reader and the module, so the two results
        // can be compared case by case.
        const auto linked = orolune::route::readRouteFile(fixture(c.file), choice);
        const auto loaded = module.read(fixture(c.file), choice);
        ASSERT_TRUE(linked.done()) << c.file << ": " << linked.reason();
        ASSERT_TRUE(loaded.done()) << c.file << ": " << loaded.reason();
        EXPECT_TRUE(module.loaded());
        EXPECT_EQ(loaded->name, c.file);
        ASSERT_EQ(loaded->points.size(), linked->points.size()) << c.file;
        for (std::size_t i = 0; i < linked->points.size(); ++i) {
            // Exact equality, not a tolerance: the module must give the very same doubles as the
            // linked reader, including the reprojected Web Mercator points.
            EXPECT_EQ(loaded->points[i].lon, linked->points[i].lon) << c.file << " point " << i;
            EXPECT_EQ(loaded->points[i].lat, linked->points[i].lat) << c.file << " point " << i;
        }
    }
}

TEST(RouteModule, HandsOnTheReadersRefusals) {
    RouteModule module(OROLUNE_ROUTE_MODULE_PATH);
    struct Case {
        std::string path;
        const char* layer;
        const char* saying;
    };
    const std::vector<Case> cases = {
        {fixture("words.txt"), nullptr, "not a vector file"},
        {fixture("waypoints_only.gpx"), nullptr, "holds no line"},
        {fixture("two_segments.gpx"), "rivers", "no layer \"rivers\""},
        {fixture("none.gpx"), nullptr, "no such file"},
    };
    for (const Case& c : cases) {
        RouteChoice choice;
        if (c.layer)
            choice.layer = c.layer;
        const auto read = module.read(c.path, choice);
        ASSERT_FALSE(read.done()) << c.path;
        // The module hands on the reader's refusal word for word, for example the line naming the
        // missing layer "rivers".
        EXPECT_EQ(read.reason(), orolune::route::readRouteFile(c.path, choice).reason());
        EXPECT_NE(read.reason().find(c.saying), std::string::npos) << read.reason();
    }
}

// A module that is not there, and a library without the entry, are refused
// with one line naming the file; nothing is left loaded.
TEST(RouteModule, RefusesAModuleItCannotUse) {
    // The first path lies under a folder that does not exist, so loading fails; libm.so.6 loads
    // but lacks the entry, so the lookup fails instead.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {(fs::temp_directory_path() / "no-such-folder" / "liborolune-routes.so").string(),
         "cannot load the route module"},
        {"libm.so.6", "cannot find the function"},
    };
    for (const auto& [file, saying] : cases) {
        // A fresh module for each case, so one failed load cannot affect the next; after a refusal
        // loaded() must still be false.
        RouteModule module(file);
        const auto read = module.read(fixture("two_segments.gpx"));
        ASSERT_FALSE(read.done()) << file;
        EXPECT_NE(read.reason().find(saying), std::string::npos) << read.reason();
        EXPECT_NE(read.reason().find(file), std::string::npos) << read.reason();
        EXPECT_EQ(read.reason().find('\n'), std::string::npos) << read.reason();
        EXPECT_FALSE(module.loaded()) << file;
    }
}

// The double that window tests put in the module's place answers through
// the same interface, and records what it was asked.
TEST(RecordingRouteReader, RecordsWhatItIsAskedAndAnswersAsSet) {
    orolune::testing::RecordingRouteReader recording;
    // Reads through the base RouteReader reference, the interface the window tests use in place of
    // the module.
    orolune::route::RouteReader& reader = recording;
    // With no answer set yet, a read is refused.
    EXPECT_FALSE(reader.read("first.gpx").done());
    // The answer set here, two points named fuji.gpx, is what the next read returns.
    recording.answer({{{138.7, 35.39}, {138.73, 35.36}}, "fuji.gpx"});
    RouteChoice choice;
    choice.layer = "tracks";
    const auto read = reader.read("fuji.gpx", choice);
    ASSERT_TRUE(read.done());
    EXPECT_EQ(read->name, "fuji.gpx");
    ASSERT_EQ(read->points.size(), 2u);
    EXPECT_EQ(read->points[1].lat, 35.36);
    // refuseWith replaces the answer, so the third read gives back exactly this reason.
    recording.refuseWith("\"x.gpx\" holds no line");
    EXPECT_EQ(reader.read("x.gpx").reason(), "\"x.gpx\" holds no line");
    // asked records every call in order, refused ones included: three reads, each with the path
    // and choice it was given.
    ASSERT_EQ(recording.asked.size(), 3u);
    EXPECT_EQ(recording.asked[0].path, "first.gpx");
    EXPECT_EQ(recording.asked[1].choice.layer, std::optional<std::string>("tracks"));
    EXPECT_EQ(recording.asked[2].path, "x.gpx");
}

}  // namespace
