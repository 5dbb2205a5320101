/*
 * Tests convertTerrain end to end. Each test builds a raster in memory from an altitude formula,
 * writes it as a GeoTIFF through the ConversionTest fixture, converts it to out.dat in a temporary
 * folder, then reads the grid back and compares chosen cells with the same formula. The formula is
 * evaluated at grid cell centres worked out by longitudeOfColumn and latitudeOfRow. Parameterised
 * suites cover orientation and resampling, boxes across 180° and over 0..360 rasters, sea level
 * and no-data, clipping, header altitude ranges, and refusals that must leave the folder
 * untouched.
 */
#include "tools/terrain/terrain_conversion.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "tests/tools/terrain_test_support.h"
#include "tools/terrain/command_line.h"

namespace orolune::terrain {
namespace {

using testing::cellAt;
using testing::columnOfLongitude;
using testing::northUpRaster;
using testing::readBytes;
using testing::readGrid;
using testing::TemporaryFolder;
using testing::TestRaster;
using testing::writeBytes;
using testing::writeGeoTiff;

// Serves both as a cell altitude and as a declared no-data mark, so the NaN handling is tested in
// both roles.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills every cell from the longitude and latitude of its centre.
void fillFromCentres(TestRaster& raster,
                     const std::function<double(double lon, double lat)>& altitude) {
    // Sizes the cells to match the raster's own dimensions, stored row by row and west to east
    // within a row, as writeGeoTiff expects.
    raster.cells.resize(std::size_t(raster.columns) * raster.rows);
    for (int row = 0; row < raster.rows; ++row) {
        for (int column = 0; column < raster.columns; ++column) {
            // Centres come from the raster's geotransform rather than its box, so a south-up
            // raster still gets true altitudes. There transform[5] is positive and row 0 is the
            // southern row. For kSlopeBox at 20 × 20, column 0 centres on 10.05 °E.
            double lon = raster.transform[0] + (column + 0.5) * raster.transform[1];
            double lat = raster.transform[3] + (row + 0.5) * raster.transform[5];
            raster.cells[std::size_t(row) * raster.columns + column] = altitude(lon, lat);
        }
    }
}

// Land that rises 100 m per degree eastwards and 1000 m per degree northwards
// from 100 m at 10 °E, 40 °N: any mirroring, transposition or shift of the
// grid shows in the altitudes.
double slope(double lon, double lat) {
    // For example slope(11, 41) = 100 + 100 + 1000 = 1200 m, the value expected at the middle of
    // kSlopeBox.
    return 100.0 + 100.0 * (lon - 10.0) + 1000.0 * (lat - 40.0);
}

const GeoBox kSlopeBox{10.0, 40.0, 12.0, 42.0};

double longitudeOfColumn(const GeoBox& box, int column) {
    // The centre of a grid column when the box is split into grid::kColumns equal columns, which
    // is where the converted cell should hold the source's altitude.
    return box.west + (column + 0.5) * box.width() / grid::kColumns;
}

double latitudeOfRow(const GeoBox& box, int row) {
    // Grid rows count down from the north edge, so row 0 is the northernmost row.
    return box.north - (row + 0.5) * box.height() / grid::kRows;
}

class ConversionTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions returning
    // void. On failure it returns a default report and the caller's later checks fail instead.
    ConversionReport convert(const TestRaster& raster, std::optional<GeoBox> box = std::nullopt,
                             CellEncoding encoding = {}) {
        // Each call overwrites the same source.tif, so a test that converts twice replaces its
        // source.
        writeGeoTiff(source, raster);
        ConversionRequest request;
        request.source = source.string();
        request.box = box;
        request.encoding = encoding;
        request.output = output;
        auto report = convertTerrain(request);
        EXPECT_TRUE(report) << report.reason();
        return report ? *report : ConversionReport{};
    }

    TemporaryFolder folder;
    std::filesystem::path source = folder / "source.tif";
    std::filesystem::path output = folder / "out.dat";
};

// The int16 flag writes the source as Int16 instead of Float32. expectedMethod is the resampling
// the report must name for that size of source.
struct OrientationCase {
    const char* name;
    int columns;
    int rows;
    bool southUp;
    bool int16;
    Resampling expectedMethod;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }
};

class OrientationTest : public ConversionTest,
                        public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, NorthIsUpAndWestIsLeft) {
    const OrientationCase& c = GetParam();
    TestRaster raster = northUpRaster(kSlopeBox, c.columns, c.rows);
    raster.int16 = c.int16;
    // Moves the origin to the south edge and makes the pixel height positive, so the same box is
    // stored with its first row in the south.
    if (c.southUp) {
        raster.transform[3] = kSlopeBox.south;
        raster.transform[5] = -raster.transform[5];
    }
    fillFromCentres(raster, slope);

    ConversionReport report = convert(raster, kSlopeBox);
    EXPECT_EQ(report.method, c.expectedMethod);
    EXPECT_FALSE(report.boxExceedsRaster);

    std::vector<std::uint16_t> grid = readGrid(output);
    ASSERT_EQ(grid.size(), grid::kCells);
    // Whole metres, plus a metre for Int16 sources rounded once already.
    const double tolerance = c.int16 ? 1.5 : 1.0;
    // Rows and columns are spread from edge to edge, so a mirror, a transposition or a shift moves
    // some of these cells off their expected altitude.
    for (int row : {100, 500, 880, 1300, 1650}) {
        for (int column : {80, 400, 680, 1000, 1280}) {
            double expected =
                slope(longitudeOfColumn(kSlopeBox, column), latitudeOfRow(kSlopeBox, row));
            EXPECT_NEAR(cellAt(grid, row, column), expected, tolerance)
                << "row " << row << " column " << column;
        }
    }
    // The tolerance checks alone cannot tell a flip from rounding, so these compare one column
    // north and south, and one row west and east, directly.
    EXPECT_GT(cellAt(grid, 100, 680), cellAt(grid, 1650, 680)) << "north must be at the top";
    EXPECT_LT(cellAt(grid, 880, 80), cellAt(grid, 880, 1280)) << "west must be on the left";
}

// The 20 × 20 Float32 sources are enlarged and must be reported as Bilinear. The 2000 × 2000 Int16
// sources are shrunk and must be Average. Each size is tried north-up and south-up.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrientationTest,
    ::testing::Values(
        OrientationCase{"EnlargedNorthUp", 20, 20, false, false, Resampling::Bilinear},
        OrientationCase{"EnlargedSouthUp", 20, 20, true, false, Resampling::Bilinear},
        OrientationCase{"ShrunkNorthUp", 2000, 2000, false, true, Resampling::Average},
        OrientationCase{"ShrunkSouthUp", 2000, 2000, true, true, Resampling::Average}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) { return info.param.name; });

TEST_F(ConversionTest, ShrinkingAveragesInsteadOfSampling) {
    // Stripes one source column wide, three to a grid column: sampling would
    // pick single stripes (100 or 900 m), averaging gives 367 or 633 m.
    const GeoBox box{0.0, 0.0, 1.0, 1.0};
    // Three source columns fall in each grid column, so every grid cell averages exactly one set
    // of three stripes.
    TestRaster raster = northUpRaster(box, 3 * grid::kColumns, 600);
    raster.int16 = true;
    for (std::size_t i = 0; i < raster.cells.size(); ++i) {
        // i % columns is the source column. Even source columns hold 100 m and odd ones 900 m.
        // Grid column j covers source columns 3j..3j+2: an even j averages 100, 900, 100 to 367 m
        // and an odd j averages 900, 100, 900 to 633 m.
        raster.cells[i] = (i % raster.columns) % 2 == 0 ? 100.0 : 900.0;
    }
    ConversionReport report = convert(raster, box);
    EXPECT_EQ(report.method, Resampling::Average);
    std::vector<std::uint16_t> grid = readGrid(output);
    for (int column = 0; column < grid::kColumns; ++column) {
        std::uint16_t cell = cellAt(grid, 880, column);
        ASSERT_TRUE(cell == 367 || cell == 633) << "column " << column << " holds " << cell;
    }
}

TEST_F(ConversionTest, DefaultBoxIsTheRastersExtent) {
    TestRaster raster = northUpRaster(kSlopeBox, 20, 20);
    fillFromCentres(raster, slope);
    // No box is given, so the report's box must come from the raster's own extent.
    ConversionReport report = convert(raster);
    EXPECT_DOUBLE_EQ(report.box.west, kSlopeBox.west);
    EXPECT_DOUBLE_EQ(report.box.east, kSlopeBox.east);
    EXPECT_DOUBLE_EQ(report.box.south, kSlopeBox.south);
    EXPECT_DOUBLE_EQ(report.box.north, kSlopeBox.north);
    std::vector<std::uint16_t> grid = readGrid(output);
    // The test takes cell (880, 680) to lie at 11 °E, 41 °N, so it expects slope(11, 41) = 1200 m.
    EXPECT_NEAR(cellAt(grid, 880, 680), slope(11.0, 41.0), 1.0);
}

TEST_F(ConversionTest, BoxInsideTheRasterZoomsIn) {
    TestRaster raster = northUpRaster(kSlopeBox, 20, 20);
    fillFromCentres(raster, slope);
    const GeoBox box{10.5, 40.5, 11.0, 41.0};
    convert(raster, box);
    std::vector<std::uint16_t> grid = readGrid(output);
    // Checks the opposite corner cells at their own centres, so an offset or a stretch of the box
    // inside the raster shows at either end.
    EXPECT_NEAR(cellAt(grid, 0, 0), slope(longitudeOfColumn(box, 0), latitudeOfRow(box, 0)), 1.0);
    EXPECT_NEAR(
        cellAt(grid, grid::kRows - 1, grid::kColumns - 1),
        slope(longitudeOfColumn(box, grid::kColumns - 1), latitudeOfRow(box, grid::kRows - 1)),
        1.0);
}

TEST_F(ConversionTest, BoxReachingBeyondTheRasterIsSeaThere) {
    TestRaster raster = northUpRaster(kSlopeBox, 20, 20);
    fillFromCentres(raster, slope);
    // Only the south-west quarter of this box, 11..12 °E and 41..42 °N, lies on the raster 10..12
    // °E, 40..42 °N.
    const GeoBox box{11.0, 41.0, 13.0, 43.0};
    ConversionReport report = convert(raster, box);
    EXPECT_TRUE(report.boxExceedsRaster);
    std::vector<std::uint16_t> grid = readGrid(output);
    // Row 1700, column 100 is in the southern and western part of the box and so on the raster; it
    // must keep its slope altitude.
    EXPECT_EQ(cellAt(grid, 100, 1300), grid::kNoDataCell);  // north-east, beyond the raster
    EXPECT_NEAR(cellAt(grid, 1700, 100),
                slope(longitudeOfColumn(box, 100), latitudeOfRow(box, 1700)), 1.0);
}

TEST_F(ConversionTest, RasterCountingLongitudeTo360MeetsABoxWestOfGreenwich) {
    // Like global netCDF relief grids: no coordinate system, longitudes 0..360.
    const GeoBox rasterBox{170.0, -10.0, 190.0, 10.0};
    TestRaster raster = northUpRaster(rasterBox, 200, 200);
    // epsg = 0 writes no coordinate system, so only the numbers of the geotransform say the raster
    // runs from 170 to 190.
    raster.epsg = 0;
    fillFromCentres(raster,
                    [](double lon, double lat) { return 10.0 * lon + 10.0 * (lat + 10.0); });
    const GeoBox box{-175.0, -2.0, -172.0, 2.0};
    // The box -175..-172 matches 185..188 on this raster, and the report's west of 185 shows the
    // box was shifted by 360 to meet it.
    ConversionReport report = convert(raster, box);
    EXPECT_DOUBLE_EQ(report.box.west, 185.0);
    std::vector<std::uint16_t> grid = readGrid(output);
    // The middle of the shifted box is 186.5 °E, 0 °N, so 10 · 186.5 + 10 · (0 + 10) = 1965 m.
    EXPECT_NEAR(cellAt(grid, 880, 680), 10.0 * 186.5 + 10.0 * 10.0, 1.0);
}

// Boxes across 180°, written either way, on a global raster that covers both
// sides; and a box across a 0..360 raster's own edge at Greenwich.
struct TurnCase {
    const char* name;
    GeoBox rasterBox;
    int epsg;
    // Given as text and run through parseGeoBox, so each of the spellings users can write reaches
    // the conversion as it would from the command line.
    const char* box;
    // Longitudes of a cell centre in the west and in the east half of the grid
    // (column 340 and 1020), in the raster's own longitudes.
    double westLongitude;
    // For a -180..180 raster, the east half of a box across 180 lies at negative longitudes such
    // as -179.5.
    double eastLongitude;

    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class TurnTest : public ConversionTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, BoxAcrossTheRastersEdgeIsWholeAndUnwarned) {
    const TurnCase& c = GetParam();
    // 360 columns, one per degree, so column centres fall on half degrees such as 179.5 and
    // -179.5, matching the expected longitudes.
    TestRaster raster = northUpRaster(c.rasterBox, 360, 20);
    raster.epsg = c.epsg;
    // Altitude follows the raster's own longitude, so each side shows where it came from.
    fillFromCentres(raster, [](double lon, double) { return 2000.0 + 5.0 * lon; });
    std::optional<GeoBox> box = parseGeoBox(c.box);
    ASSERT_TRUE(box);
    ConversionReport report = convert(raster, box);

    EXPECT_FALSE(report.boxExceedsRaster);
    std::vector<std::uint16_t> grid = readGrid(output);
    // Not one no-data cell, so both sides of the seam were read and neither half was treated as
    // outside the raster.
    EXPECT_EQ(std::count(grid.begin(), grid.end(), grid::kNoDataCell), 0);
    EXPECT_NEAR(cellAt(grid, 880, 340), 2000.0 + 5.0 * c.westLongitude, 1.0);
    EXPECT_NEAR(cellAt(grid, 880, 1020), 2000.0 + 5.0 * c.eastLongitude, 1.0);
}

// The first three cases spell the box 179..181 in three ways on a -180..180 raster (EPSG 4326),
// and all must land on 179.5 and -179.5. The last crosses 0/360 on a raster without a coordinate
// system and lands on 359.5 and 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnTest,
    ::testing::Values(TurnCase{"EastEdgeBeyond180", GeoBox{-180, -10, 180, 10}, 4326,
                               "179,-1,181,1", 179.5, -179.5},
                      TurnCase{"WestEdgeEastOfEastEdge", GeoBox{-180, -10, 180, 10}, 4326,
                               "179,-1,-179,1", 179.5, -179.5},
                      TurnCase{"WestEdgeBeyondMinus180", GeoBox{-180, -10, 180, 10}, 4326,
                               "-181,-1,-179,1", 179.5, -179.5},
                      TurnCase{"GreenwichOnARasterCountingTo360", GeoBox{0, -10, 360, 10}, 0,
                               "-1,-1,1,1", 359.5, 0.5}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST_F(ConversionTest, SrtmTileIsReadNorthUpWithVoidsAsSea) {
    // An SRTM tile: 1201 × 1201 big-endian Int16 samples, north row first,
    // its place on the earth only in its name; -32768 marks a void.
    const int samples = 1201;
    std::vector<unsigned char> bytes;
    for (int row = 0; row < samples; ++row) {
        for (int column = 0; column < samples; ++column) {
            // A 100 × 100 block of voids in the north-west corner; elsewhere the altitude falls 1
            // m per source row going south.
            int altitude = row < 100 && column < 100 ? -32768 : 2000 - row;  // falls southwards
            // Goes through int16_t, so -32768 keeps its two's-complement bit pattern before it is
            // split into bytes.
            auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(altitude));
            // High byte first, the big-endian order the tile format uses.
            bytes.push_back(static_cast<unsigned char>(value >> 8));
            bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        }
    }
    // The name alone places the tile; its south-west corner is 35 °N, 138 °E, so the report must
    // show west 138 and north 36.
    std::filesystem::path tile = folder / "N35E138.hgt";
    writeBytes(tile, bytes);

    ConversionRequest request;
    request.source = tile.string();
    request.output = output;
    const auto converted = convertTerrain(request);
    ASSERT_TRUE(converted) << converted.reason();
    const ConversionReport& report = *converted;
    EXPECT_NEAR(report.box.west, 138.0, 0.001);
    EXPECT_NEAR(report.box.north, 36.0, 0.001);

    std::vector<std::uint16_t> grid = readGrid(output);
    EXPECT_EQ(cellAt(grid, 20, 20), grid::kNoDataCell) << "the void in the north-west corner";
    // The test takes row 880 to fall near source row 600, giving 2000 − 600 = 1400 m. Two metres
    // allow for interpolating between rows.
    EXPECT_NEAR(cellAt(grid, 880, 680), 2000 - 600, 2);
    EXPECT_GT(cellAt(grid, 300, 1000), cellAt(grid, 1500, 1000)) << "north must be at the top";
}

struct SeaCase {
    const char* name;
    double seaLevel;
    // One expected cell per block of the raster: declared no-data, NaN, -20 m, 0 m, 500 m.
    std::array<std::uint16_t, 5> expected;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const SeaCase& c, std::ostream* os) { *os << c.name; }
};

class SeaTest : public ConversionTest, public ::testing::WithParamInterface<SeaCase> {};

TEST_P(SeaTest, SeaAndNoDataBecomeNoDataCells) {
    const double kDeclaredNoData = -9999.0;
    // Five one-degree blocks of ten source columns each; int(lon) of a cell centre picks its
    // block, e.g. lon 2.35 gives block 2 at -20 m.
    const double blocks[5] = {kDeclaredNoData, kNaN, -20.0, 0.0, 500.0};
    const GeoBox box{0.0, 0.0, 5.0, 1.0};
    TestRaster raster = northUpRaster(box, 50, 10);
    raster.noData = kDeclaredNoData;
    fillFromCentres(raster, [&](double lon, double) { return blocks[int(lon)]; });

    convert(raster, box, CellEncoding{GetParam().seaLevel, std::nullopt});
    std::vector<std::uint16_t> grid = readGrid(output);
    for (int block = 0; block < 5; ++block) {
        // Each block is checked at the grid column of its centre longitude, well away from the
        // blends at block edges.
        int column = columnOfLongitude(box, block + 0.5);
        EXPECT_EQ(cellAt(grid, 880, column), GetParam().expected[block]) << "block " << block;
    }
}

// At sea level 0, both -20 m and 0 m become no-data, so ground at sea level counts as sea. At -30,
// both -20 m and 0 m are written as 0 and 500 stays 500. At 500, even the 500 m block becomes
// no-data.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeaTest,
    ::testing::Values(
        SeaCase{"DefaultSeaLevel",
                0.0,
                {grid::kNoDataCell, grid::kNoDataCell, grid::kNoDataCell, grid::kNoDataCell, 500}},
        SeaCase{"LoweredSeaLevel", -30.0, {grid::kNoDataCell, grid::kNoDataCell, 0, 0, 500}},
        SeaCase{"RaisedSeaLevel",
                500.0,
                {grid::kNoDataCell, grid::kNoDataCell, grid::kNoDataCell, grid::kNoDataCell,
                 grid::kNoDataCell}}),
    [](const ::testing::TestParamInfo<SeaCase>& info) { return info.param.name; });

struct BlendCase {
    const char* name;
    std::optional<double> declaredNoData;
    double missingCell;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class NoDataBlendTest : public ConversionTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(NoDataBlendTest, MissingCellsNeverBlendIntoLand) {
    // A high no-data mark would raise the coast's altitudes if it were
    // averaged in like an altitude.
    const GeoBox box{0.0, 0.0, 2.0, 1.0};
    // Only 8 × 4 source cells, so the conversion enlarges them and the west half's missing cells
    // sit next to the 500 m land.
    TestRaster raster = northUpRaster(box, 8, 4);
    raster.noData = GetParam().declaredNoData;
    fillFromCentres(raster,
                    [&](double lon, double) { return lon < 1.0 ? GetParam().missingCell : 500.0; });
    convert(raster, box);
    std::vector<std::uint16_t> grid = readGrid(output);
    std::size_t land = 0;
    for (int column = 0; column < grid::kColumns; ++column) {
        std::uint16_t cell = cellAt(grid, 880, column);
        // Only no-data or exactly 500 passes: any mix of 30000 or NaN with 500 would give another
        // value or none.
        ASSERT_TRUE(cell == grid::kNoDataCell || cell == 500)
            << "column " << column << " holds " << cell;
        land += cell == 500;
    }
    // Roughly half the row must be land, within an eighth of the grid's width, so the coast may
    // move a little but the missing half must stay sea.
    EXPECT_NEAR(double(land), grid::kColumns / 2.0, grid::kColumns / 8.0);
}

// A high declared no-data value, a NaN declared as no-data, and NaN with nothing declared must all
// stay out of the land's altitudes.
INSTANTIATE_TEST_SUITE_P(Cases, NoDataBlendTest,
                         ::testing::Values(BlendCase{"HighDeclaredNoData", 30000.0, 30000.0},
                                           BlendCase{"NaNDeclaredNoData", kNaN, kNaN},
                                           BlendCase{"UndeclaredNaN", std::nullopt, kNaN}),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                             return info.param.name;
                         });

struct ClipCase {
    const char* name;
    std::optional<std::uint16_t> clipAbove;
    std::uint16_t expected;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class ClipTest : public ConversionTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, HighLandIsKeptUnlessClipped) {
    TestRaster raster = northUpRaster(kSlopeBox, 10, 10);
    // Every source cell is 5000 m, so the whole grid and both ends of the summary must equal the
    // expected value.
    raster.cells.assign(100, 5000.0);
    ConversionReport report =
        convert(raster, std::nullopt, CellEncoding{0.0, GetParam().clipAbove});
    EXPECT_EQ(report.summary.highest, GetParam().expected);
    EXPECT_EQ(report.summary.lowest, GetParam().expected);
    EXPECT_EQ(readGrid(output), std::vector<std::uint16_t>(grid::kCells, GetParam().expected));
}

// With no clip 5000 stays. A limit of 3999 caps every cell at 3999. A limit of 6000 is above the
// land, so it changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ClipTest,
                         ::testing::Values(ClipCase{"NoClip", std::nullopt, 5000},
                                           ClipCase{"ClipBelow", 3999, 3999},
                                           ClipCase{"ClipAbove", 6000, 5000}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             return info.param.name;
                         });

TEST_F(ConversionTest, ReportsTheGridItWrote) {
    const GeoBox box{0.0, 0.0, 2.0, 1.0};
    TestRaster raster = northUpRaster(box, 8, 4);
    fillFromCentres(raster, [](double lon, double) { return lon < 1.0 ? -100.0 : 700.0; });
    ConversionReport report = convert(raster);
    // The report's count of no-data cells must match a fresh scan of the file that was written.
    GridSummary fromFile = summarizeGrid(readGrid(output));
    EXPECT_EQ(report.summary.noDataCells, fromFile.noDataCells);
    EXPECT_EQ(report.summary.highest, 700);
    // The west half at -100 m is below the default sea level, so about half the cells are no-data.
    EXPECT_NEAR(report.summary.noDataShare(), 0.5, 0.05);
}

// The lowest and highest land cell of a grid, found by scanning it.
std::optional<grid::AltitudeRange> landRange(const std::vector<std::uint16_t>& cells) {
    // Stays empty when every cell is no-data. Otherwise the first land cell seeds both ends, and
    // later cells widen them.
    std::optional<grid::AltitudeRange> range;
    for (std::uint16_t cell : cells) {
        if (cell == grid::kNoDataCell)
            continue;
        if (!range)
            range = grid::AltitudeRange{double(cell), double(cell)};
        range->lowest = std::min(range->lowest, double(cell));
        range->highest = std::max(range->highest, double(cell));
    }
    return range;
}

// The header beside the grid records its lowest and highest land, the fixed
// range of absolute pitch; a grid of sea alone records none.
TEST_F(ConversionTest, HeaderRecordsTheLowestAndHighestLand) {
    struct Case {
        const char* what;
        std::function<double(double lon, double lat)> altitude;
        bool land;
    };
    // Three kinds of land, and one raster of -5 m everywhere that leaves no land, so the header
    // must record no range.
    const Case cases[] = {
        {"two plateaus", [](double lon, double) { return lon < 1.0 ? 300.0 : 700.0; }, true},
        {"a coast", [](double lon, double) { return lon < 1.0 ? -100.0 : 700.0; }, true},
        {"a slope", slope, true},
        {"sea alone", [](double, double) { return -5.0; }, false},
    };
    for (const Case& c : cases) {
        // A small 8 × 4 source over 10..12 °E, 40..41 °N, with no box given, so the grid covers
        // the raster's extent.
        TestRaster raster = northUpRaster(GeoBox{10.0, 40.0, 12.0, 41.0}, 8, 4);
        fillFromCentres(raster, c.altitude);
        convert(raster);
        std::ifstream file(grid::headerPathFor(output));
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        // The header is read back as text, so the check covers what another reader of the file
        // would parse.
        const auto header = grid::parseGridHeader(text);
        ASSERT_TRUE(header) << c.what << ": " << header.reason();
        EXPECT_TRUE(header->grid) << c.what << ": the grid's record stays";
        const auto scanned = landRange(readGrid(output));
        EXPECT_EQ(scanned.has_value(), c.land) << c.what;
        // The header's range must equal the one scanned from the grid, and be empty exactly when
        // the scan is. The header text is printed on failure.
        EXPECT_EQ(header->altitudes, scanned) << c.what << "\n" << text;
    }
}

// Plateaus keep their altitudes whatever the resampling blends between them.
TEST_F(ConversionTest, HeaderRecordsPlateausExactly) {
    TestRaster raster = northUpRaster(GeoBox{10.0, 40.0, 12.0, 41.0}, 8, 4);
    // Resampling across the step at 11 °E can only give values between 300 and 700, so the range
    // must be exactly 300..700 with no rounding past either plateau.
    fillFromCentres(raster, [](double lon, double) { return lon < 11.0 ? 300.0 : 700.0; });
    convert(raster);
    std::ifstream file(grid::headerPathFor(output));
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const auto header = grid::parseGridHeader(text);
    ASSERT_TRUE(header) << header.reason();
    EXPECT_EQ(header->altitudes, (grid::AltitudeRange{300, 700})) << text;
}

// Refusals: each leaves an existing grid and the folder exactly as they were.
struct RefusalCase {
    const char* name;
    // Writes whatever the case needs at the fixture's source path. MissingFile writes nothing, so
    // the path does not exist.
    std::function<void(const std::filesystem::path& source)> makeSource;
    std::optional<GeoBox> box;
    const char* mentions;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class RefusalTest : public ConversionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, WritesNothing) {
    // Four bytes that are no grid at all; they must come back unchanged, showing the output was
    // not replaced or truncated.
    const std::vector<unsigned char> oldGrid = {1, 2, 3, 4};
    writeBytes(output, oldGrid);
    GetParam().makeSource(source);
    // Taken after the source is made, so the check afterwards catches any file the refused
    // conversion leaves, temporaries included.
    auto before = folder.entries();

    ConversionRequest request;
    request.source = source.string();
    request.box = GetParam().box;
    request.output = output;
    const auto converted = convertTerrain(request);
    ASSERT_FALSE(converted) << "the conversion went through";
    EXPECT_NE(converted.reason().find(GetParam().mentions), std::string::npos)
        << converted.reason();
    // Every refusal must end with kExitRefused, whatever its reason.
    EXPECT_EQ(converted.exitStatus(), kExitRefused);
    EXPECT_EQ(readBytes(output), oldGrid);
    EXPECT_EQ(folder.entries(), before);
}

void slopeRaster(const std::filesystem::path& path) {
    TestRaster raster = northUpRaster(kSlopeBox, 20, 20);
    fillFromCentres(raster, slope);
    writeGeoTiff(path, raster);
}

// BoxTouchingRasterEdgeOnly shares only the 12 °E edge with the raster, overlapping it by nothing.
// EmptyBox has west equal to east. The last case asks for longitudes past 180 from a raster that
// ends at 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        RefusalCase{"MissingFile", [](const std::filesystem::path&) {}, std::nullopt,
                    "cannot read"},
        RefusalCase{"NotARaster",
                    [](const std::filesystem::path& p) { std::ofstream(p) << "no raster here\n"; },
                    std::nullopt, "cannot read"},
        RefusalCase{"NoGeoreferencing",
                    [](const std::filesystem::path& p) {
                        TestRaster raster = northUpRaster(kSlopeBox, 4, 4);
                        // Neither a coordinate system nor a geotransform is written, so the raster
                        // has no place on the earth.
                        raster.epsg = 0;
                        raster.georeferenced = false;
                        writeGeoTiff(p, raster);
                    },
                    std::nullopt, "no georeferencing"},
        RefusalCase{"BoxEastOfRaster", slopeRaster, GeoBox{50.0, 40.0, 51.0, 41.0},
                    "outside the raster"},
        RefusalCase{"BoxSouthOfRaster", slopeRaster, GeoBox{10.0, -41.0, 12.0, -40.0},
                    "outside the raster"},
        RefusalCase{"BoxTouchingRasterEdgeOnly", slopeRaster, GeoBox{12.0, 40.0, 13.0, 41.0},
                    "outside the raster"},
        RefusalCase{"EmptyBox", slopeRaster, GeoBox{11.0, 41.0, 11.0, 41.5}, "bad box"},
        RefusalCase{"BoxAcross180OnARasterEndingThere",
                    [](const std::filesystem::path& p) {
                        TestRaster raster = northUpRaster(GeoBox{170, -10, 180, 10}, 10, 20);
                        fillFromCentres(raster, slope);
                        writeGeoTiff(p, raster);
                    },
                    GeoBox{179.0, -1.0, 181.0, 1.0}, "crosses 180"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(ConversionTest, UnwritableOutputIsRefusedWithNothingWritten) {
    TestRaster raster = northUpRaster(kSlopeBox, 4, 4);
    writeGeoTiff(source, raster);
    ConversionRequest request;
    request.source = source.string();
    // The parent folder does not exist, so the output cannot be made there.
    request.output = folder / "missing-folder" / "out.dat";
    EXPECT_FALSE(convertTerrain(request));
    // Only the source remains, so no temporary file was left in the test folder either.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"source.tif"});
}

}  // namespace
}  // namespace orolune::terrain
