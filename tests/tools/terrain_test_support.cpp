/*
 * Provides the fixtures the terrain tests share. TemporaryFolder makes and deletes a test folder.
 * northUpRaster and writeGeoTiff describe a raster and write it as a one-band GeoTIFF through
 * GDAL. Other helpers read and write raw bytes and decode a grid file into 16-bit cells. Those
 * cells are found by row and column, or by longitude and latitude, on the assumption that the grid
 * is grid::kColumns wide and stored row by row from the north.
 */
#include "tests/tools/terrain_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <stdexcept>

#include "gridfile/grid_format.h"
#include "tools/terrain/elevation_source.h"

namespace orolune::terrain::testing {

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orolune-terrain-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer in place, which is why it works on a
    // writable std::string and the path is taken from it afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload, so a folder that cannot be removed never makes the destructor
    // throw.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TemporaryFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted, so tests can compare listings without depending on the order the directory returns
    // entries.
    std::sort(names.begin(), names.end());
    return names;
}

TestRaster northUpRaster(const GeoBox& box, int columns, int rows) {
    TestRaster raster;
    raster.columns = columns;
    raster.rows = rows;
    // GDAL's geotransform with its origin at the north-west corner and a negative pixel height.
    // kSlopeBox at 20 × 20 gives {10, 0.1, 0, 42, 0, -0.1}.
    double transform[6] = {box.west, box.width() / columns, 0, box.north, 0, -box.height() / rows};
    std::copy(std::begin(transform), std::end(transform), raster.transform);
    raster.cells.assign(std::size_t(columns) * rows, 0.0);
    return raster;
}

void writeGeoTiff(const std::filesystem::path& path, const TestRaster& raster) {
    registerRasterDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    ASSERT_NE(driver, nullptr);
    GDALDatasetUniquePtr dataset(driver->Create(path.c_str(), raster.columns, raster.rows, 1,
                                                raster.int16 ? GDT_Int16 : GDT_Float32, nullptr));
    ASSERT_NE(dataset, nullptr);
    double transform[6];
    std::copy(std::begin(raster.transform), std::end(raster.transform), transform);
    if (raster.georeferenced) {
        dataset->SetGeoTransform(transform);
    }
    if (raster.epsg != 0) {
        OGRSpatialReference system;
        system.importFromEPSG(raster.epsg);
        dataset->SetSpatialRef(&system);
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    if (raster.noData) {
        band->SetNoDataValue(*raster.noData);
    }
    // A copy, because RasterIO takes a non-const buffer. The cells are passed as Float64 and GDAL
    // converts them to the band's Int16 or Float32.
    std::vector<double> cells = raster.cells;
    CPLErr written = band->RasterIO(GF_Write, 0, 0, raster.columns, raster.rows, cells.data(),
                                    raster.columns, raster.rows, GDT_Float64, 0, 0);
    dataset.reset();  // closed, the file is whole
    ASSERT_EQ(written, CE_None);
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing path gives an empty vector; the stream then reads zero bytes.
    std::vector<unsigned char> bytes(
        std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint16_t> readGrid(const std::filesystem::path& path) {
    std::vector<unsigned char> bytes = readBytes(path);
    std::vector<std::uint16_t> cells(bytes.size() / 2);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Low byte first: the grid is read as little-endian 16-bit cells.
        cells[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return cells;
}

std::uint16_t cellAt(const std::vector<std::uint16_t>& grid, int row, int column) {
    return grid.at(std::size_t(row) * grid::kColumns + column);
}

int columnOfLongitude(const GeoBox& box, double lon) {
    // floor sends a longitude on a column boundary to the column east of it; box.west itself gives
    // column 0.
    return static_cast<int>(std::floor((lon - box.west) / box.width() * grid::kColumns));
}

int rowOfLatitude(const GeoBox& box, double lat) {
    // Counts down from the north edge, matching the grid's row order.
    return static_cast<int>(std::floor((box.north - lat) / box.height() * grid::kRows));
}

std::uint16_t cellAtLonLat(const std::vector<std::uint16_t>& grid, const GeoBox& box, double lon,
                           double lat) {
    return cellAt(grid, rowOfLatitude(box, lat), columnOfLongitude(box, lon));
}

std::filesystem::path terrainModelFile(const std::string& name) {
    return std::filesystem::path(OROLUNE_TERRAIN_MODEL_DIR) / name;
}

}  // namespace orolune::terrain::testing
