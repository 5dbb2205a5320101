// Levelling a lone false spike: which cell counts as one, and the tool that
// copies a raster without it.

#include <cmath>
#include <gtest/gtest.h>

#include "tests/tools/process_runner.h"
#include "tests/tools/terrain_test_support.h"
#include "tools/despike/command_line.h"
#include "tools/despike/lone_spike.h"

namespace orolune::despike {
namespace {

using terrain::GeoBox;
using terrain::testing::northUpRaster;
using terrain::testing::runProcess;
using terrain::testing::TemporaryFolder;
using terrain::testing::TestRaster;
using terrain::testing::writeGeoTiff;

// A 7 x 7 slope rising eastwards, 10 m a column, with `spike` at column 3, row 2.
CellArray slopeWithSpike(double spike) {
    // Seven columns by seven rows with all 49 cells zeroed; the loop below then sets every one of
    // them.
    CellArray raster{7, 7, std::vector<double>(49), std::nullopt};
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            // Each row runs 100, 110, …, 160 m from column 0 to column 6, so the spike's
            // neighbours in columns 2, 3 and 4 hold 120, 130 and 140 m.
            raster.at(column, row) = 100 + 10 * column;
        }
    }
    // This replaces the slope's 130 m at column 3, row 2, so the cell stands above neighbours that
    // still rise evenly.
    raster.at(3, 2) = spike;
    return raster;
}

// The arguments are read as column 5, row 3, radius 2 and rise 1000. The spike at (3, 2) lies
// inside that radius, so the search must reach it from the point given.
TEST(LoneSpikeTest, FindsTheHighestCellNearThePointAndLevelsItToItsNeighbours) {
    CellArray raster = slopeWithSpike(4000);
    // Searched from a point two cells away.
    const SpikeSearch search = findLoneSpike(raster, 5, 3, 2, 1000);
    // ASSERT rather than EXPECT, so that a refused search stops here before search.spike is
    // dereferenced, and the refusal text shows why.
    ASSERT_TRUE(search.spike) << search.refusal;
    EXPECT_EQ(search.spike->column, 3);
    EXPECT_EQ(search.spike->row, 2);
    EXPECT_EQ(search.spike->altitude, 4000);
    EXPECT_EQ(search.spike->highestNeighbour, 140);
    // The mean of the eight neighbours: 3 × 120 + 2 × 130 + 3 × 140 = 1040, and 1040 / 8 = 130.
    EXPECT_DOUBLE_EQ(search.spike->replacement,
                     130);  // columns 2..4, three cells each but the spike
    // levelSpike writes the replacement into the spike's own cell only, as the check on (4, 2)
    // shows.
    levelSpike(raster, *search.spike);
    EXPECT_DOUBLE_EQ(raster.at(3, 2), 130);
    EXPECT_EQ(raster.at(4, 2), 140) << "neighbours stay";
}

// All three column-2 neighbours lose their altitude, two through NaN and one through the declared
// no-data value. Only 130, 130, 140, 140 and 140 remain, which gives 680 / 5 = 136.
TEST(LoneSpikeTest, NeighboursWithoutAltitudeAreLeftOutOfTheMean) {
    CellArray raster = slopeWithSpike(4000);
    raster.noData = -9999;
    raster.at(2, 1) = NAN;
    raster.at(2, 2) = -9999;
    raster.at(2, 3) = NAN;
    // Radius 0 with the point on the spike itself: the search looks at that one cell, but its
    // neighbours still feed the mean.
    const SpikeSearch search = findLoneSpike(raster, 3, 2, 0, 1000);
    ASSERT_TRUE(search.spike) << search.refusal;
    EXPECT_DOUBLE_EQ(search.spike->replacement, (130 + 130 + 140 + 140 + 140) / 5.0);
}

// Each case must be refused with no spike, and its refusal must carry the expected phrase.
TEST(LoneSpikeTest, RefusesWhatIsNoLoneSpike) {
    struct Case {
        const char* what;
        CellArray raster;
        int column, row, radius;
        const char* reason;
    };
    // Every cell is NaN and no no-data value is set, so no cell near the point has an altitude.
    CellArray seaOnly{3, 3, std::vector<double>(9, NAN), std::nullopt};
    CellArray ridge = slopeWithSpike(4000);
    ridge.at(4, 2) = 3900;  // a second high cell: a real summit ridge, not a glitch
    // The first case is a 1000 m cell, only 860 m above its 140 m neighbour and so under the rise
    // of 1000 given to each search. The last case puts column 9 outside a raster seven columns
    // wide.
    const Case cases[] = {
        {"a peak within the rise", slopeWithSpike(1000), 3, 2, 2, "no lone spike there"},
        {"a high cell beside another", ridge, 3, 2, 1, "no lone spike there"},
        {"no altitude near the point", seaOnly, 1, 1, 1, "no cell near the point"},
        {"a point off the raster", slopeWithSpike(4000), 9, 2, 2, "outside the raster"},
    };
    for (const Case& c : cases) {
        const SpikeSearch search = findLoneSpike(c.raster, c.column, c.row, c.radius, 1000);
        EXPECT_FALSE(search.spike) << c.what;
        // The reasons are matched as substrings, so a refusal may add detail such as coordinates
        // around the expected phrase.
        EXPECT_NE(search.refusal.find(c.reason), std::string::npos)
            << c.what << ": " << search.refusal;
    }
}

TEST(DespikeCommandLine, ReadsThePlaceTheLimitsAndTheTwoFiles) {
    // Both spellings of an option are accepted, "--name=value" and "--name value". The --near
    // value is read longitude first.
    const auto parsed = parseCommandLine(
        {"--near=11.5,-40.25", "--radius", "3", "--rise=500", "in.tif", "out.tif"});
    ASSERT_TRUE(parsed) << parsed.reason();
    ASSERT_TRUE(std::holds_alternative<Arguments>(*parsed));
    const Arguments& arguments = std::get<Arguments>(*parsed);
    EXPECT_EQ(arguments.lon, 11.5);
    EXPECT_EQ(arguments.lat, -40.25);
    EXPECT_EQ(arguments.radius, 3);
    EXPECT_EQ(arguments.rise, 500);
    EXPECT_EQ(arguments.source, "in.tif");
    EXPECT_EQ(arguments.output, "out.tif");

    // With no --radius or --rise, the defaults are a radius of 2 cells and a rise of 1000.
    const auto defaults = parseCommandLine({"--near", "1,2", "a", "b"});
    ASSERT_TRUE(defaults) << defaults.reason();
    EXPECT_EQ(std::get<Arguments>(*defaults).radius, 2);
    EXPECT_EQ(std::get<Arguments>(*defaults).rise, 1000);
}

// Every malformed command line fails with a reason naming the mistake and exit status 2. The usage
// status 2 keeps it apart from status 1, which the process test expects for refusals at run time.
TEST(DespikeCommandLine, ExplainsTheMistake) {
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    // The last case shows that options may follow the two files: a trailing --near with nothing
    // after it is reported as missing its value.
    const std::vector<Case> cases = {
        {{"in.tif", "out.tif"}, "give the place of the spike: --near LON,LAT"},
        {{"--near", "11", "in.tif", "out.tif"}, "--near wants LON,LAT in degrees, not \"11\""},
        {{"--near", "11,north", "in.tif", "out.tif"}, "--near wants"},
        {{"--near", "11,41,5", "in.tif", "out.tif"}, "--near wants"},
        {{"--near", "11,41", "in.tif"}, "give an elevation raster and an output path"},
        {{"--near", "11,41", "a", "b", "c"}, "too many arguments: \"c\""},
        {{"--near", "11,41", "--radius", "-1", "a", "b"}, "--radius wants whole cells"},
        {{"--near", "11,41", "--radius", "2x", "a", "b"}, "--radius wants whole cells"},
        {{"--near", "11,41", "--rise", "high", "a", "b"}, "--rise wants a number"},
        {{"--near", "11,41", "--fast", "a", "b"}, "unknown option --fast"},
        {{"a", "b", "--near"}, "--near needs a value"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        ASSERT_FALSE(parsed) << c.mentions;
        EXPECT_NE(parsed.reason().find(c.mentions), std::string::npos) << parsed.reason();
        EXPECT_EQ(parsed.exitStatus(), 2) << c.mentions;
    }
}

// A help flag anywhere makes the parse succeed with HelpRequested. This holds even beside an
// unknown option and a single file, which would otherwise be errors.
TEST(DespikeCommandLine, HelpWins) {
    for (const auto& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"a", "-h", "--fast"}}) {
        const auto parsed = parseCommandLine(arguments);
        ASSERT_TRUE(parsed) << parsed.reason();
        EXPECT_TRUE(std::holds_alternative<HelpRequested>(*parsed));
    }
    // usageText takes the program name to print, and its text must show the --near form.
    EXPECT_NE(usageText("orolune-despike").find("--near LON,LAT"), std::string::npos);
}

class DespikeProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 20 x 20 cells of 0.1 degree over 10..12 E, 40..42 N, all 200 m but one 5000 m cell
        // at 11.05 E, 40.95 N (column 10, row 10).
        TestRaster raster = northUpRaster(GeoBox{10.0, 40.0, 12.0, 42.0}, 20, 20);
        // Every cell is the plain's 200 m, so the spike's neighbours all hold 200 and its
        // replacement must be 200.
        std::fill(raster.cells.begin(), raster.cells.end(), 200.0);
        // The cells are stored row by row from the north: index 10 × 20 + 10 = 210 is column 10,
        // row 10. That cell spans 11.0–11.1 E and 40.9–41.0 N.
        raster.cells[10 * 20 + 10] = 5000;
        ASSERT_NO_FATAL_FAILURE(writeGeoTiff(source, raster));
    }

    // The folder is declared before the paths that are built from it, so it exists when they are
    // initialised.
    TemporaryFolder folder;
    std::filesystem::path source = folder / "source.tif";
    std::filesystem::path output = folder / "levelled.tif";
};

TEST_F(DespikeProcessTest, CopiesTheRasterWithTheSpikeLevelled) {
    // The point 11.02 E, 40.98 N falls inside the spike's own cell, and the default radius of 2 is
    // used.
    auto result =
        runProcess({OROLUNE_DESPIKE, "--near", "11.02,40.98", source.string(), output.string()});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
    EXPECT_NE(result.out.find("from 5000 m to 200 m"), std::string::npos) << result.out;
    // Only the source and the output: the tool leaves no temporary file beside them.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"levelled.tif", "source.tif"}));

    // Converting the copy shows no cell above the plain's 200 m.
    const auto grid = folder / "out.dat";
    // The terrain converter reads the copy back as a grid of 16-bit cells, and every one of them
    // must be 200.
    auto converted =
        runProcess({OROLUNE_TERRAIN_CONVERTER, "--quiet", output.string(), grid.string()});
    ASSERT_EQ(converted.exitCode, std::optional<int>(0)) << converted.err;
    for (std::uint16_t cell : terrain::testing::readGrid(grid)) {
        ASSERT_EQ(cell, 200);
    }
}

// Run-time refusals exit with 1, print "nothing written" and leave the folder holding only the
// source. The four causes are a flat point, a point off the raster, a missing source and an output
// in a folder that does not exist.
TEST_F(DespikeProcessTest, RefusalsWriteNothing) {
    const std::vector<std::vector<std::string>> refused = {
        {"--near", "11.5,41.5", source.string(), output.string()},  // no spike there
        {"--near", "20,41", source.string(), output.string()},      // off the raster
        {"--near", "11.02,40.98", (folder / "missing.tif").string(), output.string()},
        {"--near", "11.02,40.98", source.string(), (folder / "no" / "x.tif").string()},
    };
    for (auto arguments : refused) {
        arguments.insert(arguments.begin(), OROLUNE_DESPIKE);
        auto result = runProcess(arguments);
        // After the program path is inserted, arguments[2] is the --near value, which names the
        // failing case.
        EXPECT_EQ(result.exitCode, std::optional<int>(1)) << arguments[2] << ": " << result.err;
        EXPECT_NE(result.err.find("nothing written"), std::string::npos) << result.err;
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"source.tif"});
    }
    // Command-line mistakes exit with 2 and are never run against the raster.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{source.string(), output.string()},
                                               {"--near", "11", source.string(), output.string()},
                                               {"--near", "11,41", source.string()}}) {
        std::vector<std::string> argv{OROLUNE_DESPIKE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        EXPECT_EQ(runProcess(argv).exitCode, std::optional<int>(2));
    }
}

}  // namespace
}  // namespace orolune::despike
