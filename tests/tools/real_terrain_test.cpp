// Conversions of the real elevation models of the built-in terrains.

#include <algorithm>
#include <cmath>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <memory>

#include "gridfile/grid_format.h"
#include "tests/tools/terrain_test_support.h"
#include "tools/terrain/terrain_conversion.h"

namespace orolune::terrain {
namespace {

using testing::cellAtLonLat;
using testing::columnOfLongitude;
using testing::readGrid;
using testing::rowOfLatitude;
using testing::TemporaryFolder;
using testing::terrainModelFile;

// Converts elevation models kept in the repository and reads the resulting grid back. The
// conversion's report is kept for tests that check its box or summary.
class RealTerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both model files must exist; a missing one fails setup with its path rather than with a
        // conversion error.
        for (const char* file : {"japan-central-srtm30.tif", "nz-elev-1km.tif"}) {
            ASSERT_TRUE(std::filesystem::is_regular_file(terrainModelFile(file)))
                << terrainModelFile(file) << " is missing from the repository";
        }
    }

    // Each call writes the same out.dat, replacing the previous grid; after a failed conversion,
    // report is a default-constructed one.
    std::vector<std::uint16_t> convert(const std::string& file, std::optional<GeoBox> box) {
        ConversionRequest request;
        request.source = terrainModelFile(file).string();
        request.box = box;
        request.output = folder / "out.dat";
        const auto converted = convertTerrain(request);
        EXPECT_TRUE(converted) << converted.reason();
        report = converted ? *converted : ConversionReport{};
        return readGrid(request.output);
    }

    TemporaryFolder folder;
    ConversionReport report;
};

TEST_F(RealTerrainTest, MountFujiIsTheHighestCellWhereItsSummitFalls) {
    // Central Honshu at 30 arc-seconds (about 0.9 km); the summit's cell reads
    // lower than the summit itself.
    const GeoBox box{138.5, 35.2, 139.0, 35.5};
    std::vector<std::uint16_t> grid = convert("japan-central-srtm30.tif", box);
    ASSERT_EQ(grid.size(), grid::kCells);

    // kNoDataCell ranks as -1, so sea never beats land; among equal heights, the first cell wins.
    auto highest = std::max_element(grid.begin(), grid.end(), [](std::uint16_t a, std::uint16_t b) {
        return (a == grid::kNoDataCell ? -1 : int(a)) < (b == grid::kNoDataCell ? -1 : int(b));
    });
    const int index = int(highest - grid.begin());
    // Cells are row-major, row 0 first.
    const int row = index / grid::kColumns;
    const int column = index % grid::kColumns;

    // One source cell of slack: 30 arc-seconds spans about 22 columns and 49 rows here.
    const double sourceCell = 30.0 / 3600.0;
    const int summitColumn = columnOfLongitude(box, 138.727);
    const int summitRow = rowOfLatitude(box, 35.361);
    // The slack is one source cell in grid cells: 1/120 degree over a 0.5-degree width of 1360
    // columns is about 22.7, rounded up to 23; over 0.3 degrees of 1760 rows it is about 48.9,
    // rounded up to 49.
    EXPECT_LE(std::abs(column - summitColumn), std::ceil(sourceCell / box.width() * grid::kColumns))
        << "highest cell in column " << column << ", the summit falls in column " << summitColumn;
    EXPECT_LE(std::abs(row - summitRow), std::ceil(sourceCell / box.height() * grid::kRows))
        << "highest cell in row " << row << ", the summit falls in row " << summitRow;
    EXPECT_GT(*highest, 3500);
    // Strictly below the summit's 3776 m, as the cell reads lower than the peak.
    EXPECT_LT(*highest, 3776);
}

// GDAL opens the grid through its header alone: size, box, no-data value,
// and the summit of Mt Fuji at its longitude and latitude.
TEST_F(RealTerrainTest, GdalFindsMountFujiThroughTheGridsHeader) {
    const GeoBox box{138.2, 35.0, 139.3, 35.8};
    convert("japan-central-srtm30.tif", box);

    std::unique_ptr<GDALDataset> grid(
        GDALDataset::Open((folder / "out.dat").c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    ASSERT_TRUE(grid);
    // The grid is 1360 by 1760 whatever the box.
    ASSERT_EQ(grid->GetRasterXSize(), 1360);
    ASSERT_EQ(grid->GetRasterYSize(), 1760);
    double transform[6];
    ASSERT_EQ(grid->GetGeoTransform(transform), CE_None);
    EXPECT_NEAR(transform[0], box.west, 1e-9);
    EXPECT_NEAR(transform[3], box.north, 1e-9);
    // transform[1] is the cell width and transform[5] the negative cell height, so west plus 1360
    // widths gives east, and north plus 1760 heights gives south.
    EXPECT_NEAR(transform[0] + 1360 * transform[1], box.east, 1e-9);
    EXPECT_NEAR(transform[3] + 1760 * transform[5], box.south, 1e-9);
    GDALRasterBand* band = grid->GetRasterBand(1);
    int hasNoData = 0;
    // 65535 is kNoDataCell as the header declares it.
    EXPECT_EQ(band->GetNoDataValue(&hasNoData), 65535.0);
    EXPECT_TRUE(hasNoData);

    std::vector<std::uint16_t> cells(std::size_t(1360) * 1760);
    ASSERT_EQ(band->RasterIO(GF_Read, 0, 0, 1360, 1760, cells.data(), 1360, 1760, GDT_UInt16, 0, 0),
              CE_None);
    std::size_t highest = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Index 0 is the starting guess even if it is no-data; the first land cell then replaces
        // it.
        if (cells[i] != 65535 && (cells[highest] == 65535 || cells[i] > cells[highest])) {
            highest = i;
        }
    }
    // Adding 0.5 takes the cell's centre.
    const double longitude = transform[0] + (double(highest % 1360) + 0.5) * transform[1];
    const double latitude = transform[3] + (double(highest / 1360) + 0.5) * transform[5];
    // The summit, 138.7274 E 35.3606 N, within one 30-arc-second source cell.
    const double sourceCell = 30.0 / 3600.0;
    // The tolerance is one source cell plus one grid cell; transform[5] is negative, so
    // subtracting it adds the cell height.
    EXPECT_NEAR(longitude, 138.7274, sourceCell + transform[1]);
    EXPECT_NEAR(latitude, 35.3606, sourceCell - transform[5]);
    EXPECT_GT(cells[highest], 3500);
    EXPECT_LT(cells[highest], 3776);
}

TEST_F(RealTerrainTest, CentralHonshuKeepsItsBaysAsSea) {
    // cellAtLonLat turns each sample point into a cell within this box; bays must come out as
    // no-data and land must not.
    const GeoBox box{137.5, 34.5, 139.9, 36.9};
    std::vector<std::uint16_t> grid = convert("japan-central-srtm30.tif", box);
    ASSERT_EQ(grid.size(), grid::kCells);
    EXPECT_EQ(cellAtLonLat(grid, box, 138.6, 34.85), grid::kNoDataCell) << "Suruga Bay";
    EXPECT_EQ(cellAtLonLat(grid, box, 139.4, 35.1), grid::kNoDataCell) << "Sagami Bay";
    EXPECT_GT(cellAtLonLat(grid, box, 137.65, 36.29), 2000) << "Northern Alps near Mt Hotaka";
    EXPECT_NE(cellAtLonLat(grid, box, 139.0, 36.0), grid::kNoDataCell) << "inland Kanto";
}

// New Zealand in its national projected coordinates, Float32 with NaN sea:
// the grid must come out in longitude/latitude with the islands where they are.
TEST_F(RealTerrainTest, NewZealandIsReprojectedWithNaNSeaAsNoData) {
    // With no box, the conversion chooses the box, which is read back from the report.
    std::vector<std::uint16_t> grid = convert("nz-elev-1km.tif", std::nullopt);
    ASSERT_EQ(grid.size(), grid::kCells);
    const GeoBox& box = report.box;
    EXPECT_NEAR(box.west, 166.0, 1.5);
    EXPECT_NEAR(box.east, 178.5, 1.5);
    EXPECT_NEAR(box.south, -47.0, 1.0);
    EXPECT_NEAR(box.north, -34.5, 1.0);

    EXPECT_GT(cellAtLonLat(grid, box, 175.57, -39.28), 1500) << "Mt Ruapehu";
    EXPECT_GT(cellAtLonLat(grid, box, 170.14, -43.59), 2000) << "Aoraki / Mt Cook";
    EXPECT_NE(cellAtLonLat(grid, box, 172.5, -43.6), grid::kNoDataCell) << "Canterbury Plains";
    EXPECT_EQ(cellAtLonLat(grid, box, 168.0, -40.0), grid::kNoDataCell) << "Tasman Sea";
    EXPECT_EQ(cellAtLonLat(grid, box, 177.0, -44.0), grid::kNoDataCell)
        << "Pacific east of Canterbury";
    // The box around the islands is mostly sea: between 60% and 95% of its cells are no-data.
    EXPECT_GT(report.summary.noDataShare(), 0.6);
    EXPECT_LT(report.summary.noDataShare(), 0.95);
}

TEST_F(RealTerrainTest, NewZealandLandBoxIsAllLand) {
    // Inland Canterbury and the Southern Alps east of the main divide.
    const GeoBox box{170.6, -43.9, 171.4, -43.3};
    std::vector<std::uint16_t> grid = convert("nz-elev-1km.tif", box);
    ASSERT_EQ(grid.size(), grid::kCells);
    // A box wholly on land holds not one no-data cell.
    EXPECT_EQ(std::count(grid.begin(), grid.end(), grid::kNoDataCell), 0);
    EXPECT_GT(report.summary.highest, 1500);
}

TEST_F(RealTerrainTest, NewZealandSeaBoxIsAllNoData) {
    const GeoBox box{167.0, -41.0, 168.0, -40.0};
    std::vector<std::uint16_t> grid = convert("nz-elev-1km.tif", box);
    ASSERT_EQ(grid.size(), grid::kCells);
    // A box wholly at sea: every cell is no-data.
    EXPECT_EQ(std::count(grid.begin(), grid.end(), grid::kNoDataCell),
              std::ptrdiff_t(grid::kCells));
}

}  // namespace
}  // namespace orolune::terrain
