#include "gridfile/grid_header.h"

#include <cpl_conv.h>
#include <fstream>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "gridfile/grid_shape.h"
#include "tests/platform/files/scratch_folder.h"

namespace orolune::grid {
namespace {

using files::testing::ScratchFolder;
using files::testing::writeText;

constexpr GeoBox kJapan{129.5, 30.8, 142.55, 44.2};

TEST(GridHeaderTest, HeaderLiesBesideTheGridUnderItsStem) {
    struct Case {
        std::filesystem::path grid, header;
    };
    for (const Case& c :
         {Case{"out.dat", "out.hdr"}, Case{"/data/maps/alps.dat", "/data/maps/alps.hdr"},
          Case{"grid", "grid.hdr"}, Case{"a.b.dat", "a.b.hdr"}}) {
        EXPECT_EQ(headerPathFor(c.grid), c.header) << c.grid;
    }
}

TEST(GridHeaderTest, TextReadsBackAsTheSameBox) {
    for (const GeoBox& box : {kJapan, GeoBox{179, -1, 181, 1}, GeoBox{-180, -90, 180, 90},
                              GeoBox{-0.123456789, 51.4, 0.1, 51.6}}) {
        auto read = parseGridHeader(headerText(box));
        ASSERT_TRUE(read) << headerText(box);
        EXPECT_DOUBLE_EQ(read->west, box.west);
        EXPECT_DOUBLE_EQ(read->east, box.east);
        EXPECT_DOUBLE_EQ(read->south, box.south);
        EXPECT_DOUBLE_EQ(read->north, box.north);
    }
}

TEST(GridHeaderTest, ReferencePixelAtACellCentreIsUnderstood) {
    // Another writer may anchor the map at the centre of the first cell.
    std::string text =
        "ENVI\nsamples = 1360\nlines = 1760\nbands = 1\ndata type = 12\n"
        "byte order = 0\nheader offset = 0\n"
        "map info = {Geographic Lat/Lon, 1.5, 1.5, 10.5,\n  49.5, 1, 1,\n"
        "  WGS-84, units=Degrees}\n";
    auto box = parseGridHeader(text);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->west, 10.0);
    EXPECT_DOUBLE_EQ(box->north, 50.0);
    EXPECT_DOUBLE_EQ(box->east, 10.0 + 1360);
    EXPECT_DOUBLE_EQ(box->south, 50.0 - 1760);
}

TEST(GridHeaderTest, HeaderForAnotherGridIsNotTaken) {
    const std::string good = headerText(kJapan);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not ENVI", replaced("ENVI\n", "PDS\n")},
        {"other width", replaced("samples = 1360", "samples = 1359")},
        {"other height", replaced("lines = 1760", "lines = 880")},
        {"signed cells", replaced("data type = 12", "data type = 2")},
        {"big-endian", replaced("byte order = 0", "byte order = 1")},
        {"header bytes", replaced("header offset = 0", "header offset = 512")},
        {"two bands", replaced("bands = 1", "bands = 2")},
        {"projected", replaced("Geographic Lat/Lon", "UTM")},
        {"rotated", replaced("units=Degrees", "units=Degrees, rotation=30")},
        {"no map", replaced("map info", "map note")},
        {"unclosed brace", good.substr(0, good.find("WGS-84"))},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parseGridHeader(c.text)) << c.what;
    }
}

class GridHeaderFileTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::filesystem::path grid = folder / "out.dat";
};

TEST_F(GridHeaderFileTest, ReadsTheHeaderBesideTheGrid) {
    writeText(folder / "out.hdr", headerText(kJapan));
    auto box = readGridHeader(grid);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->west, kJapan.west);
    EXPECT_DOUBLE_EQ(box->north, kJapan.north);
}

TEST_F(GridHeaderFileTest, NothingWhereNoRegularHeaderIs) {
    EXPECT_FALSE(readGridHeader(grid)) << "no header at all";
    std::filesystem::create_directory(folder / "out.hdr");
    EXPECT_FALSE(readGridHeader(grid)) << "a folder";
    std::filesystem::remove(folder / "out.hdr");
    // A FIFO must not be opened: it would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((folder / "out.hdr").c_str(), 0644), 0);
    EXPECT_FALSE(readGridHeader(grid)) << "a FIFO";
}

TEST_F(GridHeaderFileTest, GdalReadsTheGridThroughItsHeader) {
    std::vector<unsigned char> cells(kGridBytes, 0);
    // Row 2, column 3 holds 1234; the last cell has no data.
    const std::size_t marked = 2 * 2 * kGridColumns + 2 * 3;
    cells[marked] = 1234 & 0xFF;
    cells[marked + 1] = 1234 >> 8;
    cells[kGridBytes - 1] = cells[kGridBytes - 2] = 0xFF;
    std::ofstream(grid, std::ios::binary)
        .write(reinterpret_cast<const char*>(cells.data()),
               static_cast<std::streamsize>(cells.size()));
    writeText(folder / "out.hdr", headerText(kJapan));

    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(
        GDALDataset::Open(grid.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    ASSERT_TRUE(dataset);
    EXPECT_STREQ(dataset->GetDriver()->GetDescription(), "ENVI");
    EXPECT_EQ(dataset->GetRasterXSize(), kGridColumns);
    EXPECT_EQ(dataset->GetRasterYSize(), kGridRows);
    GDALRasterBand* band = dataset->GetRasterBand(1);
    EXPECT_EQ(band->GetRasterDataType(), GDT_UInt16);
    int hasNoData = 0;
    EXPECT_EQ(band->GetNoDataValue(&hasNoData), 65535.0);
    EXPECT_TRUE(hasNoData);

    double transform[6];
    ASSERT_EQ(dataset->GetGeoTransform(transform), CE_None);
    EXPECT_NEAR(transform[0], kJapan.west, 1e-9);
    EXPECT_NEAR(transform[3], kJapan.north, 1e-9);
    EXPECT_NEAR(transform[0] + transform[1] * kGridColumns, kJapan.east, 1e-9);
    EXPECT_NEAR(transform[3] + transform[5] * kGridRows, kJapan.south, 1e-9);
    const OGRSpatialReference* system = dataset->GetSpatialRef();
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsGeographic());

    std::uint16_t value = 0;
    ASSERT_EQ(band->RasterIO(GF_Read, 3, 2, 1, 1, &value, 1, 1, GDT_UInt16, 0, 0), CE_None);
    EXPECT_EQ(value, 1234);
}

}  // namespace
}  // namespace orolune::grid
