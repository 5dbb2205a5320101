// The built-in terrains as the build converts them: size, place, highest
// cell and share of sea of each grid that the package ships.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "tests/tools/terrain_test_support.h"
#include "tools/terrain/grid_summary.h"

namespace orolune::terrain {
namespace {

using testing::cellAtLonLat;
using testing::readGrid;

struct Place {
    const char* name;
    double lon, lat;
};

struct BuiltinTerrain {
    const char* name;
    GeoBox box;
    // Where the highest cell must lie, within `highestSlack` degrees, and its range.
    Place highestNear;
    double highestSlack;
    int highestAtLeast, highestAtMost;
    double seaShareFrom, seaShareTo;
    std::vector<Place> land;
    std::vector<Place> sea;
    const char* aboutMentions;
};

const std::vector<BuiltinTerrain> kBuiltinTerrains = {
    // ETOPO5's 5-minute cells flatten the peaks: the highest, about 2,400 m,
    // lies somewhere in the Japanese Alps.
    {"japan",
     {129.5, 30.8, 142.55, 44.2},
     {"the Japanese Alps", 137.9, 35.9},
     0.9,
     2000,
     3000,
     0.70,
     0.85,
     {{"Kanto, inland", 139.3, 36.2}, {"central Hokkaido", 142.3, 43.5}, {"Kyushu", 130.8, 32.8}},
     {{"Pacific south of Honshu", 141.0, 33.0}, {"Sea of Japan", 134.0, 40.0}},
     "ETOPO5"},
    // At 30 arc-seconds Mt Fuji's cell is the highest, lower than the summit
    // (3776 m); one source cell of slack.
    {"alps",
     {137.50, 34.46, 139.87, 36.95},
     {"Mt Fuji", 138.727, 35.361},
     0.02,
     3500,
     3775,
     0.12,
     0.25,
     {{"Northern Alps near Mt Hotaka", 137.65, 36.29}, {"inland Kanto", 139.0, 36.0}},
     {{"Suruga Bay", 138.6, 34.85}, {"Sagami Bay", 139.4, 35.1}},
     "SRTM30"},
    // Without the false spike on the coast of Tasman Bay, Aoraki / Mt Cook's
    // region holds the highest cells (the summit is 3724 m).
    {"nz",
     {165.9, -47.5, 179.1, -34.2},
     {"Aoraki / Mt Cook", 170.14, -43.60},
     0.05,
     3000,
     3724,
     0.78,
     0.90,
     {{"Mt Ruapehu", 175.57, -39.28}, {"Canterbury Plains", 172.5, -43.6}},
     {{"Tasman Sea", 168.0, -40.0}, {"Pacific east of Canterbury", 177.0, -44.0}},
     "CC0"},
};

// Test names and failure messages show the terrain by its name.
void PrintTo(const BuiltinTerrain& terrain, std::ostream* out) { *out << terrain.name; }

class BuiltinTerrainTest : public ::testing::TestWithParam<BuiltinTerrain> {
protected:
    std::filesystem::path folder() const {
        return std::filesystem::path(OROLUNE_BUILTIN_TERRAIN_DIR) / GetParam().name;
    }
};

TEST_P(BuiltinTerrainTest, IsAWholeGridOfItsBox) {
    const BuiltinTerrain& terrain = GetParam();
    const std::filesystem::path grid = folder() / "out.dat";
    ASSERT_TRUE(std::filesystem::exists(grid)) << grid;
    EXPECT_EQ(std::filesystem::file_size(grid), grid::kFileBytes);

    // The header beside it places it on its box.
    const std::optional<grid::GeoBox> box = grid::readGridHeader(grid);
    ASSERT_TRUE(box) << "no readable header beside " << grid;
    EXPECT_NEAR(box->west, terrain.box.west, 1e-9);
    EXPECT_NEAR(box->south, terrain.box.south, 1e-9);
    EXPECT_NEAR(box->east, terrain.box.east, 1e-9);
    EXPECT_NEAR(box->north, terrain.box.north, 1e-9);

    // The one line that the launcher lists names the box and the source.
    std::ifstream aboutFile(folder() / "about.txt");
    std::string about;
    ASSERT_TRUE(std::getline(aboutFile, about)) << folder() / "about.txt";
    EXPECT_NE(about.find(terrain.aboutMentions), std::string::npos) << about;
}

TEST_P(BuiltinTerrainTest, HighestCellSeaAndLandmarksLieWhereTheBoxPutsThem) {
    const BuiltinTerrain& terrain = GetParam();
    const std::vector<std::uint16_t> grid = readGrid(folder() / "out.dat");
    ASSERT_EQ(grid.size(), grid::kCells);
    const GridSummary summary = summarizeGrid(grid);
    std::cout << terrain.name << ": " << describeSummary(summary) << "\n";

    const auto highest = std::max_element(grid.begin(), grid.end(), [](auto a, auto b) {
        return (a == grid::kNoDataCell ? -1 : int(a)) < (b == grid::kNoDataCell ? -1 : int(b));
    });
    const int index = int(highest - grid.begin());
    const GeoBox& box = terrain.box;
    const double lon = box.west + (index % grid::kColumns + 0.5) * box.width() / grid::kColumns;
    const double lat = box.north - (index / grid::kColumns + 0.5) * box.height() / grid::kRows;
    EXPECT_GE(*highest, terrain.highestAtLeast);
    EXPECT_LE(*highest, terrain.highestAtMost);
    EXPECT_LE(std::abs(lon - terrain.highestNear.lon), terrain.highestSlack)
        << "highest cell at " << lon << " E, " << lat << " N, not near "
        << terrain.highestNear.name;
    EXPECT_LE(std::abs(lat - terrain.highestNear.lat), terrain.highestSlack)
        << "highest cell at " << lon << " E, " << lat << " N, not near "
        << terrain.highestNear.name;

    EXPECT_GE(summary.noDataShare(), terrain.seaShareFrom);
    EXPECT_LE(summary.noDataShare(), terrain.seaShareTo);
    EXPECT_LT(summary.lowest, 50) << "the coast reaches down to sea level";
    for (const Place& place : terrain.land) {
        EXPECT_NE(cellAtLonLat(grid, box, place.lon, place.lat), grid::kNoDataCell) << place.name;
    }
    for (const Place& place : terrain.sea) {
        EXPECT_EQ(cellAtLonLat(grid, box, place.lon, place.lat), grid::kNoDataCell) << place.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BuiltinTerrainTest, ::testing::ValuesIn(kBuiltinTerrains),
                         [](const auto& info) { return std::string(info.param.name); });

// The published New Zealand model holds a lone 4140 m cell on the coast of
// Tasman Bay; the shipped terrain must show the coast there.
TEST(BuiltinNewZealandTest, FalseSpikeIsLevelled) {
    const GeoBox box{165.9, -47.5, 179.1, -34.2};
    const std::vector<std::uint16_t> grid =
        readGrid(std::filesystem::path(OROLUNE_BUILTIN_TERRAIN_DIR) / "nz" / "out.dat");
    ASSERT_EQ(grid.size(), grid::kCells);
    for (double lon = 172.72; lon <= 172.80; lon += 0.01) {
        for (double lat = -40.83; lat <= -40.75; lat += 0.01) {
            const std::uint16_t cell = cellAtLonLat(grid, box, lon, lat);
            if (cell != grid::kNoDataCell) {
                EXPECT_LT(cell, 500) << "at " << lon << " E, " << lat << " N";
            }
        }
    }
}

}  // namespace
}  // namespace orolune::terrain
