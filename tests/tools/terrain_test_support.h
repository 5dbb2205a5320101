#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/terrain/requested_box.h"

namespace orolune::terrain::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The names of everything in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// A small raster to write as a GeoTIFF. Cells are given row by row from the
// first row of the file; the geotransform decides where that row lies.
struct TestRaster {
    int columns = 0;
    int rows = 0;
    // GDAL geotransform: originX, pixelWidth, 0, originY, 0, pixelHeight.
    double transform[6] = {0, 1, 0, 0, 0, -1};
    // False writes a plain image with no position on the earth.
    bool georeferenced = true;
    // EPSG code of the coordinate system; 0 writes none.
    int epsg = 4326;
    bool int16 = false;
    std::optional<double> noData;
    std::vector<double> cells;
};

// A north-up geographic raster covering `box` with `columns` × `rows` cells.
TestRaster northUpRaster(const GeoBox& box, int columns, int rows);

void writeGeoTiff(const std::filesystem::path& path, const TestRaster& raster);

// Reads a grid file, decoding each cell low byte first.
std::vector<std::uint16_t> readGrid(const std::filesystem::path& path);

std::vector<unsigned char> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

std::uint16_t cellAt(const std::vector<std::uint16_t>& grid, int row, int column);
// The cell of a grid covering `box` that holds the point (lon, lat).
std::uint16_t cellAtLonLat(const std::vector<std::uint16_t>& grid, const GeoBox& box, double lon,
                           double lat);
int columnOfLongitude(const GeoBox& box, double lon);
int rowOfLatitude(const GeoBox& box, double lat);

// One of the real elevation models of the built-in terrains, in the
// repository's data/terrain/.
std::filesystem::path terrainModelFile(const std::string& name);

}  // namespace orolune::terrain::testing
