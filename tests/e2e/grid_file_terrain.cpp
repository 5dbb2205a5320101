/*
 * Loads a grid file into memory as 16-bit cells and answers altitude lookups on it. read accepts
 * only a file of exactly two bytes per cell. altitude maps a fractional row and column to one
 * linear index.
 */
#include "tests/e2e/grid_file_terrain.h"

#include <fstream>
#include <iterator>

#include "tests/e2e/crafted_terrain.h"

namespace e2e {

std::optional<GridFileTerrain> GridFileTerrain::read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    constexpr std::size_t kCells = std::size_t{kGridColumns} * kGridRows;
    // A short file or a long one is refused alike; the test's 5-byte file is refused here.
    if (bytes.size() != 2 * kCells)
        return std::nullopt;
    GridFileTerrain terrain;
    terrain.cells_.resize(kCells);
    for (std::size_t i = 0; i < kCells; ++i)  // little-endian cells
        terrain.cells_[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return terrain;
}

double GridFileTerrain::altitude(double row, double column) const {
    // Both coordinates truncate toward zero, so row −0.5 reads row 0. Addressing is linear, so a
    // column past the last one wraps into the next row.
    const auto index =
        static_cast<std::int64_t>(row) * kGridColumns + static_cast<std::int64_t>(column);
    if (index < 0 || index >= static_cast<std::int64_t>(cells_.size()))
        return -1;
    const std::uint16_t v = cells_[static_cast<std::size_t>(index)];
    return v == 0xFFFF ? -1 : v;
}

}  // namespace e2e
