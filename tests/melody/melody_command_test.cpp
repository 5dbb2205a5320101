// orolune-melody as a user runs it: the exit status and the one line of every
// refusal, nothing written when refused, and the notes of a crafted grid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "gridfile/grid_header.h"
#include "tests/tools/process_runner.h"

namespace {

namespace fs = std::filesystem;
using orolune::terrain::testing::ProcessResult;
using orolune::terrain::testing::runProcess;

const char* command() { return std::getenv("OROLUNE_MELODY_COMMAND"); }

// A 1360 × 1760 grid that is 0 everywhere but its diagonal: cell (i, i)
// holds 100 + i for i up to 345, so the view 0,0,345,345 on a map 345
// pixels wide samples 100 to 445.
void writeDiagonalGrid(const fs::path& path) {
    std::vector<uint8_t> bytes(1360 * 1760 * 2, 0);
    for (int i = 0; i <= 345; ++i) {
        const std::size_t at = 2 * (1360 * static_cast<std::size_t>(i) + i);
        bytes[at] = static_cast<uint8_t>((100 + i) & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>((100 + i) >> 8);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class MelodyCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(command(), nullptr) << "OROLUNE_MELODY_COMMAND names the command";
        folder = fs::temp_directory_path() /
                 ("orolune-melody-test-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        grid = folder / "out.dat";
        writeDiagonalGrid(grid);
        // A grid that covers 100..236 E, -60..116 N would not be Earth; this
        // one covers 130..143.6 E, 30..47.6 N: 0.01° a cell each way.
        std::ofstream(folder / "withheader.hdr")
            << orolune::grid::headerText({130, 30, 143.6, 47.6});
        fs::copy_file(grid, folder / "withheader.dat");
    }
    void TearDown() override { fs::remove_all(folder); }

    ProcessResult run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), command());
        return runProcess(arguments);
    }

    fs::path folder, grid;
};

struct Refusal {
    const char* what;
    std::vector<std::string> arguments;  // GRID, DIR stand for the test's grid and folder
    int status;
    const char* saying;  // a piece of the one line on standard error
};

TEST_F(MelodyCommand, RefusesWithOneLineAndItsStatus) {
    const std::string g = grid.string();
    const std::string d = folder.string();
    ::mkfifo((folder / "fifo").c_str(), 0600);
    fs::create_directories(folder / "adir");
    const std::vector<Refusal> cases = {
        {"no region", {"--grid", g}, 2, "give a region"},
        {"three numbers", {"--grid", g, "--view", "1,2,3"}, 2, "four numbers"},
        {"five numbers", {"--grid", g, "--view", "1,2,3,4,5"}, 2, "four numbers"},
        {"not numbers", {"--grid", g, "--view", "a,b,c,d"}, 2, "four numbers"},
        {"not finite", {"--grid", g, "--view", "0,0,inf,4"}, 2, "four numbers"},
        {"both regions", {"--grid", g, "--view", "0,0,1,1", "--box", "1,1,2,2"}, 2, "one region"},
        {"box of no width", {"--grid", g, "--box", "137,35,137,36"}, 2, "WEST < EAST"},
        {"box wider than the earth", {"--grid", g, "--box", "-200,35,200,36"}, 2, "whole earth"},
        {"instrument 128",
         {"--grid", g, "--view", "0,0,9,9", "--instrument", "128"},
         2,
         "0 to 127"},
        {"unknown instrument",
         {"--grid", g, "--view", "0,0,9,9", "--instrument", "Kazoo"},
         2,
         "0 to 127"},
        {"no loops", {"--grid", g, "--view", "0,0,9,9", "--loops", "0"}, 2, "--loops"},
        {"negative loops", {"--grid", g, "--view", "0,0,9,9", "--loops", "-3"}, 2, "--loops"},
        {"density 0", {"--grid", g, "--view", "0,0,9,9", "--dpi", "0"}, 2, "--dpi"},
        {"unknown option", {"--grid", g, "--view", "0,0,9,9", "--colour"}, 2, "unknown option"},
        {"unknown option with a value",
         {"--grid", g, "--view", "0,0,9,9", "--colour=red"},
         2,
         "unknown option --colour"},
        {"an argument that is no option",
         {"--grid", g, "--view", "0,0,9,9", "extra"},
         2,
         "unknown argument: extra"},
        {"a value for an option without one",
         {"--grid", g, "--view", "0,0,9,9", "--json=yes"},
         2,
         "--json takes no value"},
        {"value missing", {"--grid", g, "--view"}, 2, "needs a value"},
        {"grid given twice", {"--grid", g, "--grid=" + g, "--view", "0,0,9,9"}, 2, "given twice"},
        {"both grid and terrain",
         {"--grid", g, "--terrain", "alps", "--view", "0,0,9,9"},
         2,
         "give one grid: --grid FILE or --terrain NAME"},
        {"both terrain and grid",
         {"--terrain=alps", "--grid=" + g, "--view=0,0,9,9"},
         2,
         "give one grid"},
        {"a terrain that is none",
         {"--terrain", "nowhere", "--view", "0,0,9,9"},
         1,
         "no built-in terrain named 'nowhere'"},
        {"same file twice",
         {"--grid", g, "--view", "0,0,9,9", "--midi", d + "/x", "--wav", d + "/x"},
         2,
         "same file"},
        {"missing grid", {"--grid", d + "/none.dat", "--view", "0,0,9,9"}, 1, "none.dat"},
        {"grid a folder", {"--grid", d + "/adir", "--view", "0,0,9,9"}, 1, "not a regular file"},
        {"grid a FIFO", {"--grid", d + "/fifo", "--view", "0,0,9,9"}, 1, "not a regular file"},
        {"box without header", {"--grid", g, "--box", "131,40,132,41"}, 1, "header"},
        {"box wholly outside",
         {"--grid", d + "/withheader.dat", "--box", "150,40,151,41"},
         1,
         "wholly outside"},
        {"box wholly north",
         {"--grid", d + "/withheader.dat", "--box", "131,48,132,49"},
         1,
         "wholly outside"},
        {"midi into a folder",
         {"--grid", g, "--view", "0,0,9,9", "--midi", d + "/adir"},
         1,
         "adir"},
        {"midi onto a FIFO", {"--grid", g, "--view", "0,0,9,9", "--midi", d + "/fifo"}, 1, "fifo"},
        {"midi in no folder",
         {"--grid", g, "--view", "0,0,9,9", "--midi", d + "/no/such/folder/m.mid"},
         1,
         "m.mid"},
        {"view wholly below",
         {"--grid", g, "--view", "0,1800,345,2100", "--midi", d + "/adir/v.mid"},
         1,
         "view lies wholly outside"},
        {"view wholly west", {"--grid", g, "--view", "-50,0,-0.5,10"}, 1, "wholly outside"},
        {"view mirrored east", {"--grid", g, "--view", "1400,0,1360,10"}, 1, "wholly outside"},
        {"view wholly north", {"--grid", g, "--view", "0,-30,10,-1"}, 1, "wholly outside"},
    };
    for (const Refusal& c : cases) {
        const ProcessResult result = run(c.arguments);
        ASSERT_TRUE(result.exitCode.has_value()) << c.what;
        EXPECT_EQ(*result.exitCode, c.status) << c.what << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.what << ": " << result.out;
        EXPECT_NE(result.err.find(c.saying), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.what;
    }
    EXPECT_EQ(fs::status(folder / "fifo").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(folder / "adir"));
    EXPECT_TRUE(fs::is_empty(folder / "adir"));
}

std::string routeFixture(const std::string& name) {
    return (fs::path(OROLUNE_ROUTE_FIXTURES) / name).string();
}

// Routes refused: the reader's reasons and the core's, each one line with
// exit status 1, and the bad arguments of the route and mapping options
// with 2. Nothing is written.
TEST_F(MelodyCommand, RefusesRoutesWithOneLineAndItsStatus) {
    const std::string g = grid.string();
    const std::string h = (folder / "withheader.dat").string();
    const std::string d = folder.string();
    const std::string track = routeFixture("two_segments.gpx");
    std::ofstream(folder / "far.geojson")
        << R"({"type":"LineString","coordinates":[[10,0],[11,1]]})";
    std::ofstream(folder / "one_point.gpx")
        << R"(<gpx version="1.1" creator="t" xmlns="http://www.topografix.com/GPX/1/1">)"
        << R"(<trk><trkseg><trkpt lat="35.1" lon="138.1"/></trkseg></trk></gpx>)";
    std::ofstream(folder / "standing.gpx")
        << R"(<gpx version="1.1" creator="t" xmlns="http://www.topografix.com/GPX/1/1">)"
        << R"(<trk><trkseg><trkpt lat="35.1" lon="138.1"/><trkpt lat="35.1" lon="138.1"/>)"
        << R"(</trkseg></trk></gpx>)";
    const std::string midi = d + "/route.mid";
    const std::vector<Refusal> cases = {
        {"grid without header",
         {"--grid", g, "--route", track},
         1,
         "--route needs the grid's header"},
        {"no such file", {"--grid", h, "--route", d + "/none.gpx"}, 1, "no such file"},
        {"not a vector file",
         {"--grid", h, "--route", routeFixture("words.txt")},
         1,
         "not a vector file"},
        {"a raster",
         {"--grid", h, "--route", routeFixture("a_raster.asc")},
         1,
         "not a vector file"},
        {"points only",
         {"--grid", h, "--route", routeFixture("points_only.geojson")},
         1,
         "holds no line"},
        {"no such layer", {"--grid", h, "--route", track, "--layer", "rivers"}, 1, "no layer"},
        {"no such feature",
         {"--grid", h, "--route", track, "--layer", "tracks", "--feature", "5"},
         1,
         "no feature 5"},
        {"wholly outside",
         {"--grid", h, "--route", d + "/far.geojson", "--midi", midi},
         1,
         "wholly outside the grid"},
        {"one point", {"--grid", h, "--route", d + "/one_point.gpx"}, 1, "only one point"},
        {"no length", {"--grid", h, "--route", d + "/standing.gpx"}, 1, "no length"},
        {"empty route name", {"--grid", h, "--route", ""}, 2, "--route needs a file name"},
        {"route and view", {"--grid", h, "--route", track, "--view", "0,0,9,9"}, 2, "one region"},
        {"layer without route",
         {"--grid", h, "--view", "0,0,9,9", "--layer", "tracks"},
         2,
         "give --route"},
        {"feature without route",
         {"--grid", h, "--box", "131,40,132,41", "--feature", "0"},
         2,
         "give --route"},
        {"negative feature", {"--grid", h, "--route", track, "--feature", "-1"}, 2, "--feature"},
        {"feature not a number",
         {"--grid", h, "--route", track, "--feature", "first"},
         2,
         "--feature"},
        {"layer twice",
         {"--grid", h, "--route", track, "--layer", "a", "--layer", "b"},
         2,
         "given twice"},
        {"range of one number",
         {"--grid", h, "--route", track, "--range", "500"},
         2,
         "two numbers"},
        {"range not numbers",
         {"--grid", h, "--route", track, "--range", "low,high"},
         2,
         "two numbers"},
        {"range upside down",
         {"--grid", h, "--route", track, "--range", "900,100"},
         2,
         "LOW < HIGH"},
        {"range of no height",
         {"--grid", h, "--view", "0,0,9,9", "--range", "100,100"},
         2,
         "LOW < HIGH"},
    };
    for (const Refusal& c : cases) {
        const ProcessResult result = run(c.arguments);
        ASSERT_TRUE(result.exitCode.has_value()) << c.what;
        EXPECT_EQ(*result.exitCode, c.status) << c.what << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.what << ": " << result.out;
        EXPECT_NE(result.err.find(c.saying), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.what;
    }
    EXPECT_FALSE(fs::exists(midi));
}

// The great-circle length between two points on the sphere of the mean
// earth radius, worked out here by the haversine formula.
double haversineKm(double lon1, double lat1, double lon2, double lat2) {
    const double r = M_PI / 180;
    const double a =
        std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
        std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * 6371.0088 * std::asin(std::sqrt(a));
}

std::vector<int> degreesOf(const nlohmann::json& report) {
    std::vector<int> degrees;
    for (const auto& note : report.at("notes"))
        degrees.push_back(note.at("degree").get<int>());
    return degrees;
}

// A route laid along the crafted grid's diagonal, through the middle of
// cells (0, 0) and (345, 345): on the grid with a header (0.01° a cell) it
// runs from 130.005 E, 47.595 N to 133.455 E, 44.145 N, and sample i lies in
// cell (i, i), 100 + i m. So it plays the view 0,0,345,345's notes, and its
// JSON gives every sample's place and distance.
TEST_F(MelodyCommand, ARouteAlongTheDiagonalPlaysTheViewsMelody) {
    const double lon0 = 130.005, lat0 = 47.595, lon1 = 133.455, lat1 = 44.145;
    std::ofstream(folder / "diagonal.geojson")
        << "{\"type\":\"LineString\",\"coordinates\":[[" << lon0 << "," << lat0 << "],[" << lon1
        << "," << lat1 << "]]}";
    const std::string h = (folder / "withheader.dat").string();
    const ProcessResult routed =
        run({"--grid", h, "--route", (folder / "diagonal.geojson").string(), "--json", "--midi",
             (folder / "route.mid").string()});
    ASSERT_EQ(routed.exitCode, 0) << routed.err;
    const ProcessResult viewed = run({"--grid", h, "--view", "0,0,345,345", "--json"});
    ASSERT_EQ(viewed.exitCode, 0) << viewed.err;
    const auto route = nlohmann::json::parse(routed.out);
    const auto view = nlohmann::json::parse(viewed.out);

    EXPECT_EQ(degreesOf(route), degreesOf(view));
    EXPECT_EQ(degreesOf(route), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7}));
    EXPECT_FALSE(route.contains("view"));
    EXPECT_EQ(route.at("route").at("file").get<std::string>(), "diagonal.geojson");
    const double length = haversineKm(lon0, lat0, lon1, lat1);
    EXPECT_NEAR(route.at("route").at("lengthKm").get<double>(), length, 1e-6);
    const auto& samples = route.at("route").at("samples");
    ASSERT_EQ(samples.size(), 346u);
    for (std::size_t i : {0u, 1u, 172u, 345u}) {
        const double t = i / 345.0;
        EXPECT_NEAR(samples.at(i).at("lon").get<double>(), lon0 + t * (lon1 - lon0), 1e-9) << i;
        EXPECT_NEAR(samples.at(i).at("lat").get<double>(), lat0 + t * (lat1 - lat0), 1e-9) << i;
        EXPECT_NEAR(samples.at(i).at("km").get<double>(), t * length, 1e-6) << i;
    }
    EXPECT_EQ(route.at("notes").at(8).at("altitude").get<double>(), 100 + 172);
    // Relative pitch spans the route's own lowest and highest sample.
    EXPECT_EQ(route.at("mapping").at("kind").get<std::string>(), "relative");
    EXPECT_EQ(route.at("mapping").at("low").get<double>(), 100);
    EXPECT_EQ(route.at("mapping").at("high").get<double>(), 445);
    EXPECT_TRUE(fs::file_size(folder / "route.mid") > 100);
}

// The JSON stays JSON whatever the route file is called: a name with bytes
// that are not UTF-8 and control characters parses with Python's json
// module, which takes strict UTF-8 and no raw control character; each bad
// sequence reads as U+FFFD.
TEST_F(MelodyCommand, JsonOfARouteWithAnyFileNameIsValid) {
    const std::string name = "trail\x01\n\t\x1b\xff\xe6\x97.geojson";
    std::ofstream(folder / name)
        << R"({"type":"LineString","coordinates":[[130.5,47],[131.5,46]]})";
    const ProcessResult result = run({"--grid", (folder / "withheader.dat").string(), "--route",
                                      (folder / name).string(), "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path printed = folder / "printed.json";
    std::ofstream(printed, std::ios::binary) << result.out;
    const ProcessResult judged =
        runProcess({OROLUNE_PYTHON, "-c",
                    "import json, sys; json.loads(open(sys.argv[1], 'rb').read().decode('utf-8'))",
                    printed.string()});
    EXPECT_EQ(judged.exitCode, 0) << judged.err << result.out;
    EXPECT_EQ(nlohmann::json::parse(result.out).at("route").at("file").get<std::string>(),
              "trail\x01\n\t\x1b\xEF\xBF\xBD\xEF\xBF\xBD.geojson");
}

// Absolute pitch over a range given: degree round(altitude / 100) over 0 to
// 800 m, halves to even; over the terrain's range when only --absolute is
// given (0 to 4000 m for a header that records none): every note of 100 to
// 423 m gives degree 0 or 1.
TEST_F(MelodyCommand, AbsolutePitchOverAGivenRangeOrTheTerrains) {
    const std::string h = (folder / "withheader.dat").string();
    const ProcessResult ranged =
        run({"--grid", h, "--view", "0,0,345,345", "--range", "0,800", "--json"});
    ASSERT_EQ(ranged.exitCode, 0) << ranged.err;
    const auto report = nlohmann::json::parse(ranged.out);
    const std::vector<int> samples = {0,   22,  43,  65,  86,  108, 129, 151,
                                      172, 194, 216, 237, 259, 280, 302, 323};
    std::vector<int> expected;
    for (int s : samples)
        expected.push_back(static_cast<int>(std::nearbyint((100 + s) / 100.0)));
    EXPECT_EQ(degreesOf(report), expected);
    EXPECT_EQ(report.at("mapping").at("kind").get<std::string>(), "absolute");
    EXPECT_EQ(report.at("mapping").at("low").get<double>(), 0);
    EXPECT_EQ(report.at("mapping").at("high").get<double>(), 800);

    const ProcessResult terrain = run({"--grid", h, "--view", "0,0,345,345", "--absolute"});
    ASSERT_EQ(terrain.exitCode, 0) << terrain.err;
    EXPECT_NE(terrain.out.find("absolute pitch: 0 to 4000 m"), std::string::npos) << terrain.out;
    const ProcessResult terrainJson =
        run({"--grid", h, "--view", "0,0,345,345", "--absolute", "--json"});
    const auto fixed = nlohmann::json::parse(terrainJson.out);
    EXPECT_EQ(fixed.at("mapping").at("high").get<double>(), 4000);
    for (int degree : degreesOf(fixed))
        EXPECT_TRUE(degree == 0 || degree == 1) << terrainJson.out;
}

// The track up Mt Fuji shipped with the tests, over the built-in terrain
// alps: from the fifth station (about 2,300 m) to the crater rim (3,700 m)
// its melody rises, the last notes higher than the first, relative and
// absolute alike.
TEST_F(MelodyCommand, TheYoshidaTrailRisesOverAlps) {
    const std::string alps = (fs::path(OROLUNE_BUILTIN_TERRAIN_DIR) / "alps" / "out.dat").string();
    for (const char* mapping : {"--json", "--absolute"}) {
        const ProcessResult result =
            run({"--grid", alps, "--route", routeFixture("yoshida_trail.gpx"), "--json", mapping});
        ASSERT_EQ(result.exitCode, 0) << mapping << ": " << result.err;
        const auto report = nlohmann::json::parse(result.out);
        const std::vector<int> degrees = degreesOf(report);
        const int first = degrees[0] + degrees[1] + degrees[2];
        const int last = degrees[13] + degrees[14] + degrees[15];
        EXPECT_GT(last, first) << mapping << ": " << result.out;
        EXPECT_GT(degrees[15], degrees[0]) << mapping << ": " << result.out;
        for (int degree : degrees)
            EXPECT_GE(degree, 0) << mapping << ": every sample lies on land";
        EXPECT_GT(report.at("route").at("lengthKm").get<double>(), 4);
        EXPECT_LT(report.at("route").at("lengthKm").get<double>(), 8);
    }
}

// One refused output keeps the other from being written, and an existing
// file stays as it was.
TEST_F(MelodyCommand, WritesNothingWhenAnyOutputIsRefused) {
    fs::create_directories(folder / "adir");
    std::ofstream(folder / "keep.mid") << "before";
    const ProcessResult result =
        run({"--grid", grid.string(), "--view", "0,0,9,9", "--midi", (folder / "keep.mid").string(),
             "--wav", (folder / "adir").string()});
    EXPECT_EQ(result.exitCode, 1);
    std::ifstream in(folder / "keep.mid");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "before");
}

// A file's size and a digest of its bytes (FNV-1a): enough to tell whether
// it changed, short enough to print.
std::string fileDigest(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t digest = 14695981039346656037ull;
    std::size_t size = 0;
    for (std::istreambuf_iterator<char> at(in), end; at != end; ++at, ++size)
        digest = (digest ^ static_cast<unsigned char>(*at)) * 1099511628211ull;
    return std::to_string(size) + " bytes, digest " + std::to_string(digest);
}

// Everything in a folder, one line a name: its kind, its link text or its
// bytes' digest. Two equal pictures mean nothing there was touched.
std::string folderPicture(const fs::path& where) {
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(where)) {
        std::string line = entry.path().filename().string();
        if (entry.is_symlink()) {
            line += " -> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            line += " holds " + fileDigest(entry.path());
        } else if (entry.is_directory()) {
            line += " {" + folderPicture(entry.path()) + "}";
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string picture;
    for (const std::string& line : lines)
        picture += line + "\n";
    return picture;
}

// An output that is the grid being read or its header, under any name, is
// refused before anything is written: replacing it would destroy the input.
TEST_F(MelodyCommand, RefusesToWriteOverTheGridOrItsHeader) {
    const fs::path withHeader = folder / "withheader.dat";
    fs::create_symlink("out.dat", folder / "grid-link.mid");
    fs::create_hard_link(grid, folder / "grid-hard.mid");
    fs::create_symlink("withheader.hdr", folder / "header-link.wav");
    fs::create_hard_link(folder / "withheader.hdr", folder / "header-hard.wav");
    fs::create_directories(folder / "sub");
    struct Case {
        const char* what;
        fs::path grid;
        const char* option;
        fs::path output;
    };
    const std::vector<Case> cases = {
        {"the grid's own name", grid, "--midi", grid},
        {"the grid as ./name", grid, "--midi", folder / "." / "out.dat"},
        {"the grid through a folder and back", grid, "--wav", folder / "sub" / ".." / "out.dat"},
        {"a symbolic link to the grid", grid, "--midi", folder / "grid-link.mid"},
        {"a hard link to the grid", grid, "--wav", folder / "grid-hard.mid"},
        {"the grid, asked through a link", folder / "grid-link.mid", "--midi", grid},
        {"the header", withHeader, "--wav", folder / "withheader.hdr"},
        {"the header as ./name", withHeader, "--midi", folder / "." / "withheader.hdr"},
        {"a symbolic link to the header", withHeader, "--midi", folder / "header-link.wav"},
        {"a hard link to the header", withHeader, "--wav", folder / "header-hard.wav"},
        {"the header's place while it is missing", grid, "--midi", folder / "out.hdr"},
    };
    const std::string before = folderPicture(folder);
    for (const Case& c : cases) {
        const ProcessResult result =
            run({"--grid", c.grid.string(), "--view", "0,0,9,9", c.option, c.output.string()});
        ASSERT_TRUE(result.exitCode.has_value()) << c.what;
        EXPECT_EQ(*result.exitCode, 1) << c.what << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.what << ": " << result.out;
        EXPECT_NE(result.err.find("will not write"), std::string::npos)
            << c.what << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.what;
        EXPECT_EQ(folderPicture(folder), before) << c.what;
    }
}

// Two outputs that are one file are refused, whatever their names; and when
// one output cannot be written (its folder missing or read-only, the disk
// full) the other is not written either.
TEST_F(MelodyCommand, WritesBothOutputsOrNeither) {
    std::ofstream(folder / "kept.mid") << "before";
    fs::create_symlink("kept.mid", folder / "kept-link.wav");
    fs::create_hard_link(folder / "kept.mid", folder / "kept-hard.wav");
    fs::create_directories(folder / "readonly");
    fs::permissions(folder / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* what;
        fs::path midi;
        fs::path wav;
        std::optional<long> largestFile;  // stands in for a full disk
        bool needsPermissions = false;    // root writes into read-only folders
    };
    const fs::path fresh = folder / "fresh.mid";
    const std::vector<Case> cases = {
        {"the same new file as ./name", fresh, folder / "." / "fresh.mid", {}},
        {"the same new file through a folder", fresh, folder / "readonly" / ".." / "fresh.mid", {}},
        {"the same file as ./name", folder / "kept.mid", folder / "." / "kept.mid", {}},
        {"a symbolic link to the other", folder / "kept.mid", folder / "kept-link.wav", {}},
        {"a hard link to the other", folder / "kept.mid", folder / "kept-hard.wav", {}},
        {"the WAV's folder missing", folder / "kept.mid", folder / "none" / "x.wav", {}},
        {"the MIDI file's folder missing", folder / "none" / "x.mid", folder / "new.wav", {}},
        {"the disk full for the WAV", folder / "kept.mid", folder / "new.wav", 4096},
        {"the WAV's folder read-only",
         folder / "kept.mid",
         folder / "readonly" / "x.wav",
         {},
         true},
    };
    const std::string before = folderPicture(folder);
    for (const Case& c : cases) {
        if (c.needsPermissions && ::geteuid() == 0)
            continue;  // root writes anywhere; the other cases still run
        orolune::terrain::testing::ProcessLimits limits;
        limits.maxFileBytes = c.largestFile;
        limits.killOnFileLimit = false;
        const ProcessResult result =
            runProcess({command(), "--grid", grid.string(), "--view", "0,0,345,345", "--midi",
                        c.midi.string(), "--wav", c.wav.string()},
                       {}, limits);
        ASSERT_TRUE(result.exitCode.has_value()) << c.what;
        EXPECT_EQ(*result.exitCode, 1) << c.what << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.what << ": " << result.out;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.what;
        EXPECT_EQ(folderPicture(folder), before) << c.what;
    }
    fs::permissions(folder / "readonly", fs::perms::owner_all);
}

// A file replaced keeps its permissions; a new one gets what the umask leaves.
TEST_F(MelodyCommand, ReplacedOutputsKeepTheirMode) {
    for (const auto& [name, mode] : {std::pair{"private.mid", 0600}, {"shared.wav", 0640}}) {
        std::ofstream(folder / name) << "before";
        ASSERT_EQ(::chmod((folder / name).c_str(), static_cast<mode_t>(mode)), 0);
    }
    const ProcessResult result =
        run({"--grid", grid.string(), "--view", "0,0,9,9", "--midi",
             (folder / "private.mid").string(), "--wav", (folder / "shared.wav").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& [name, mode] : {std::pair{"private.mid", 0600}, {"shared.wav", 0640}}) {
        struct stat status {};
        ASSERT_EQ(::stat((folder / name).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, static_cast<mode_t>(mode)) << name;
        EXPECT_GT(status.st_size, 100) << name << " was written";
    }
}

// A number in the JSON report, after "name":.
double jsonNumber(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\":");
    return at == std::string::npos ? NAN
                                   : std::strtod(json.c_str() + at + name.size() + 3, nullptr);
}

// Boxes across 180° in the converter's three forms (west east of east, east
// beyond 180, west beyond -180), on grids whose headers count the same
// place either way: 179..181 and -181..-179, 1360 columns over 2°, 1760
// rows over 2°.
TEST_F(MelodyCommand, BoxesAcross180MeetGridsCountedEitherWay) {
    for (const char* name : {"east", "west"})
        fs::create_hard_link(grid, folder / (std::string(name) + ".dat"));
    std::ofstream(folder / "east.hdr") << orolune::grid::headerText({179, -1, 181, 1});
    std::ofstream(folder / "west.hdr") << orolune::grid::headerText({-181, -1, -179, 1});
    struct Case {
        const char* box;
        double xBegin, xEnd;  // the same on both grids
    };
    const std::vector<Case> cases = {
        {"179.5,-0.5,-179.5,0.5", 340, 1020},  {"179.5,-0.5,180.5,0.5", 340, 1020},
        {"-180.5,-0.5,-179.5,0.5", 340, 1020}, {"-179.9,-0.5,-179.1,0.5", 748, 1292},
        {"180.1,-0.5,180.9,0.5", 748, 1292},   {"179.1,-0.5,179.9,0.5", 68, 612},
        {"-180.9,-0.5,-180.1,0.5", 68, 612},
    };
    for (const char* name : {"east", "west"}) {
        for (const Case& c : cases) {
            const std::string what = std::string(name) + " grid, box " + c.box;
            const ProcessResult result =
                run({"--grid", (folder / (std::string(name) + ".dat")).string(), "--box", c.box,
                     "--json"});
            ASSERT_EQ(result.exitCode, 0) << what << ": " << result.err;
            EXPECT_NEAR(jsonNumber(result.out, "xBegin"), c.xBegin, 1e-6) << what << result.out;
            EXPECT_NEAR(jsonNumber(result.out, "xEnd"), c.xEnd, 1e-6) << what << result.out;
            EXPECT_NEAR(jsonNumber(result.out, "yBegin"), 440, 1e-6) << what << result.out;
            EXPECT_NEAR(jsonNumber(result.out, "yEnd"), 1320, 1e-6) << what << result.out;
        }
        const ProcessResult outside =
            run({"--grid", (folder / (std::string(name) + ".dat")).string(), "--box", "10,0,11,1"});
        EXPECT_EQ(outside.exitCode, 1) << name;
        EXPECT_NE(outside.err.find("wholly outside"), std::string::npos) << outside.err;
    }
}

// A header left from another grid (its recorded size and CRC-32 disagree with
// the grid beside it) gives no place on the earth: the command says it is
// ignored, a --box is refused as for a grid without a header, and a --view
// still plays.
TEST_F(MelodyCommand, SaysAHeaderOfAnotherGridIsIgnored) {
    const std::uintmax_t size = fs::file_size(grid);
    std::ofstream(folder / "out.hdr") << orolune::grid::headerText(
        {130, 30, 143.6, 47.6}, orolune::grid::GridFingerprint{size, 0x12345678});

    const ProcessResult box = run({"--grid", grid.string(), "--box", "131,40,132,41"});
    EXPECT_EQ(box.exitCode, 1) << box.err;
    EXPECT_NE(box.err.find("header " + (folder / "out.hdr").string() + " is ignored"),
              std::string::npos)
        << box.err;
    EXPECT_NE(box.err.find("use --view"), std::string::npos) << box.err;

    const ProcessResult view = run({"--grid", grid.string(), "--view", "0,0,9,9"});
    EXPECT_EQ(view.exitCode, 0) << view.err;
    EXPECT_NE(view.err.find("is ignored"), std::string::npos) << view.err;
}

TEST_F(MelodyCommand, HelpDocumentsEveryOption) {
    const ProcessResult result = run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option : {"--grid", "--view", "--box", "--route", "--layer", "--feature",
                               "--absolute", "--range", "--instrument", "--loops", "--midi",
                               "--wav", "--json", "--dpi", "Exit status", "Ensamble Strings"})
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

// The diagonal 100..445: note k on sample s gives (s / 345) × 8, halves to
// even, worked out by hand: 0, 22 → 0.51, 43 → 0.997, 65 → 1.507, ...
TEST_F(MelodyCommand, PrintsTheNotesOfTheView) {
    const ProcessResult result =
        run({"--grid", grid.string(), "--view", "0,0,345,345", "--json", "--instrument", "FLUTE"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<int> degrees = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7};
    const std::vector<int> samples = {0,   22,  43,  65,  86,  108, 129, 151,
                                      172, 194, 216, 237, 259, 280, 302, 323};
    const char* names[] = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"};
    const int notes[] = {72, 74, 76, 77, 79, 81, 83, 84};
    std::string expected;
    for (std::size_t k = 0; k < 16; ++k) {
        const int d = degrees[k];
        expected += std::string(k ? "," : "") + "{\"degree\":" + std::to_string(d) +
                    ",\"midi\":" + std::to_string(notes[d]) + ",\"name\":\"" + names[d] +
                    "\",\"altitude\":" + std::to_string(100 + samples[k]) + "}";
    }
    EXPECT_NE(result.out.find("\"notes\":[" + expected + "]"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"program\":73,\"name\":\"Flute\""), std::string::npos);
    EXPECT_NE(result.out.find("\"xEnd\":345"), std::string::npos);
}

// Beyond the end of the grid file everywhere on the path: no profile, every
// note -1 (note 120), no altitude. The file stops after row 999; the view
// lies on the grid's rows below it.
TEST_F(MelodyCommand, PathWithoutDataGivesNote120) {
    fs::resize_file(grid, 2 * 1360 * 1000);
    const ProcessResult result =
        run({"--grid", grid.string(), "--view", "0,1100,345,1445", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::size_t count = 0;
    for (std::size_t at = 0;
         (at = result.out.find("{\"degree\":-1,\"midi\":120,\"name\":\"C9\",\"altitude\":null}",
                               at)) != std::string::npos;
         ++at)
        ++count;
    EXPECT_EQ(count, 16u) << result.out;
}

// A box partly outside the grid: the part outside has no data. The box
// 129..132.45 E, 44.15..47.6 N becomes columns -100..245, rows 0..345.
TEST_F(MelodyCommand, BoxPartlyOutsideIsAllowed) {
    const ProcessResult result =
        run({"--grid", (folder / "withheader.dat").string(), "--box", "129,44.15,132.45,47.6",
             "--json", "--midi", (folder / "m.mid").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\"xBegin\":-100"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"box\":{\"west\":129"), std::string::npos) << result.out;
    std::ifstream in(folder / "m.mid", std::ios::binary);
    char id[4] = {};
    in.read(id, 4);
    EXPECT_EQ(std::string(id, 4), "MThd");
}

// Other densities widen the map: at 120 dots per inch 5175 twips are 431
// pixels, so note 8 takes sample 215.5 → 216.
TEST_F(MelodyCommand, DensityChangesTheSampleCount) {
    const ProcessResult at96 = run({"--grid", grid.string(), "--view", "0,0,345,345"});
    const ProcessResult at120 =
        run({"--grid", grid.string(), "--view", "0,0,345,345", "--dpi", "120"});
    ASSERT_EQ(at96.exitCode, 0);
    ASSERT_EQ(at120.exitCode, 0);
    EXPECT_NE(at96.out, at120.out);
    EXPECT_NE(at96.out.find("   9      4 G5   272"), std::string::npos) << at96.out;
}

}  // namespace
