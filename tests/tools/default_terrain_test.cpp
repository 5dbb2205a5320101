// The default terrain that the run script makes from the ETOPO5 relief.

#include <filesystem>
#include <gtest/gtest.h>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/terrain_test_support.h"
#include "tools/terrain/grid_summary.h"

namespace orolune::terrain {
namespace {

using testing::cellAt;
using testing::cellAtLonLat;
using testing::columnOfLongitude;
using testing::readBytes;
using testing::readGrid;
using testing::rowOfLatitude;
using testing::runProcess;
using testing::TemporaryFolder;
using testing::writeBytes;

const char* const kRelief = "/usr/share/ferret-vis/data/etopo5.cdf";
const GeoBox kJapan{129.5, 30.8, 142.55, 44.2};

// The highest land cell within a fifth of a degree of a point; 0 when all sea.
int highestNear(const std::vector<std::uint16_t>& grid, double lon, double lat) {
    int highest = 0;
    for (int row = rowOfLatitude(kJapan, lat + 0.2); row <= rowOfLatitude(kJapan, lat - 0.2);
         ++row) {
        for (int column = columnOfLongitude(kJapan, lon - 0.2);
             column <= columnOfLongitude(kJapan, lon + 0.2); ++column) {
            std::uint16_t cell = cellAt(grid, row, column);
            if (cell != grid::kNoDataCell) {
                highest = std::max<int>(highest, cell);
            }
        }
    }
    return highest;
}

class DefaultTerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kRelief)) {
            GTEST_SKIP() << kRelief << " is absent: the package ferret-datasets is not installed";
        }
    }

    testing::ProcessResult makeTerrain(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"/bin/bash", OROLUNE_MAKE_TERRAIN_SCRIPT};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runProcess(argv, {{"OROLUNE_TERRAIN_CONVERTER", OROLUNE_TERRAIN_CONVERTER}});
    }

    TemporaryFolder folder;
    std::filesystem::path output = folder / "out.dat";
};

TEST_F(DefaultTerrainTest, IsJapanFromTheReliefModel) {
    auto result = makeTerrain({output.string()});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"out.dat", "out.hdr"}));
    ASSERT_EQ(std::filesystem::file_size(output), 4787200u);
    // The header says where the grid lies: the box make-terrain.sh asks for.
    std::optional<grid::GeoBox> box = grid::readGridHeader(output);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->west, 129.5);
    EXPECT_DOUBLE_EQ(box->south, 30.8);
    EXPECT_DOUBLE_EQ(box->east, 142.55);
    EXPECT_DOUBLE_EQ(box->north, 44.2);

    std::vector<std::uint16_t> grid = readGrid(output);
    GridSummary summary = summarizeGrid(grid);
    std::cout << "default terrain: " << describeSummary(summary) << "\n";
    // ETOPO5's 5-minute cells flatten the peaks: the highest is about 2,400 m.
    EXPECT_LT(summary.lowest, 50);
    EXPECT_GT(summary.highest, 2000);
    EXPECT_LT(summary.highest, 4000);
    // The box is mostly sea: the Sea of Japan, the Pacific, the East China Sea.
    EXPECT_GT(summary.noDataShare(), 0.65);
    EXPECT_LT(summary.noDataShare(), 0.85);

    // At 5 minutes of arc the relief smooths and shifts the mountains by a cell
    // or so, so they are looked for within a fifth of a degree.
    EXPECT_GT(highestNear(grid, 138.73, 35.36), 1500) << "Mt Fuji";
    EXPECT_GT(highestNear(grid, 137.65, 36.29), 2000) << "Northern Alps";
    EXPECT_LT(highestNear(grid, 139.75, 35.68), 200) << "Tokyo's lowland";
    EXPECT_NE(cellAtLonLat(grid, kJapan, 139.3, 36.2), grid::kNoDataCell) << "Kanto, inland";
    EXPECT_NE(cellAtLonLat(grid, kJapan, 142.3, 43.5), grid::kNoDataCell) << "central Hokkaido";
    EXPECT_NE(cellAtLonLat(grid, kJapan, 130.8, 32.8), grid::kNoDataCell) << "Kyushu";
    EXPECT_EQ(cellAtLonLat(grid, kJapan, 141.0, 33.0), grid::kNoDataCell)
        << "Pacific south of Honshu";
    EXPECT_EQ(cellAtLonLat(grid, kJapan, 134.0, 40.0), grid::kNoDataCell) << "Sea of Japan";
    // Grid corner cells: the north-west holds the Asian mainland, the south-east open ocean.
    EXPECT_NE(cellAtLonLat(grid, kJapan, 129.6, 44.1), grid::kNoDataCell)
        << "Primorye in the north-west corner";
    EXPECT_EQ(cellAtLonLat(grid, kJapan, 142.5, 30.9), grid::kNoDataCell)
        << "Pacific in the south-east corner";
}

TEST_F(DefaultTerrainTest, NeedsAnOutputPath) {
    auto result = makeTerrain({});
    EXPECT_EQ(result.exitCode, std::optional<int>(2));
    EXPECT_NE(result.err.find("Usage"), std::string::npos) << result.err;
}

TEST_F(DefaultTerrainTest, UnwritableOutputLeavesNothing) {
    auto result = makeTerrain({(folder / "missing" / "out.dat").string()});
    EXPECT_EQ(result.exitCode, std::optional<int>(1));
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(DefaultTerrainTest, SubdatasetNameGivesTheSameGrid) {
    ASSERT_EQ(makeTerrain({output.string()}).exitCode, std::optional<int>(0));
    auto other = folder / "other.dat";
    auto result = runProcess({OROLUNE_TERRAIN_CONVERTER, "--box", "129.5,30.8,142.55,44.2",
                              std::string("NETCDF:\"") + kRelief + "\":ROSE", other.string()});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
    EXPECT_EQ(readBytes(other), readBytes(output));
}

TEST_F(DefaultTerrainTest, UnknownVariableIsRefused) {
    auto result =
        runProcess({OROLUNE_TERRAIN_CONVERTER, "--variable", "DEPTH", kRelief, output.string()});
    EXPECT_EQ(result.exitCode, std::optional<int>(1));
    EXPECT_NE(result.err.find("no variable \"DEPTH\""), std::string::npos) << result.err;
    EXPECT_TRUE(folder.entries().empty());
}

}  // namespace
}  // namespace orolune::terrain
