/*
 * Builds a synthetic terrain grid from rules rather than from stored data. cell gives each cell's
 * stored value, altitude reads it as the engine would, and write writes every row to a file. Rows
 * below 100 form a 500 plateau. Rows from 1540 are no-data on the left half and 4321 on the right.
 * The rows between carry 64-column stripes whose altitude encodes a degree.
 */
#include "tests/e2e/crafted_terrain.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace e2e {
namespace {

constexpr int kStripeFirstColumn = 126;
constexpr int kStripeWidth = 64;
constexpr int kStripeCount = 17;  // the sixteen note stripes and one for the path's end
constexpr int kPlateauRows = 100;
constexpr int kBlueFirstRow = 1540;

// Column 318 is stripe (318 - 126) / 64 = 3, so 1000 + 100 * kStripeDegrees[3]; stripe 16 is the
// end stripe at 1400, and columns from 1214 on are 3000.
std::uint16_t stripeAltitude(int column) {
    if (column < kStripeFirstColumn)
        return 0;
    const int stripe = (column - kStripeFirstColumn) / kStripeWidth;
    if (stripe >= kStripeCount)
        return 3000;
    const int degree = stripe < 16 ? kStripeDegrees[stripe] : 4;
    return static_cast<std::uint16_t>(1000 + 100 * degree);
}

}  // namespace

std::uint16_t CraftedTerrain::cell(int row, int column) const {
    if (row < kPlateauRows)
        return 500;
    if (row >= kBlueFirstRow)
        return column < kGridColumns / 2 ? orolune::grid::kNoDataCell : 4321;
    return stripeAltitude(column);
}

// Both coordinates are truncated toward zero, and the index is flat, so a column past the row's
// end reads the next row; outside the grid or on no-data the answer is -1.
double CraftedTerrain::altitude(double row, double column) const {
    const auto r = static_cast<std::int64_t>(row);
    const auto c = static_cast<std::int64_t>(column);
    const std::int64_t index = r * kGridColumns + c;
    if (index < 0 || index >= std::int64_t{kGridColumns} * kGridRows)
        return -1;
    const std::uint16_t v =
        cell(static_cast<int>(index / kGridColumns), static_cast<int>(index % kGridColumns));
    return v == orolune::grid::kNoDataCell ? -1 : v;
}

bool CraftedTerrain::write(const std::string& path) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file)
        return false;
    // One row buffer is reused, and each cell is stored kCellBytes after the previous one.
    std::vector<unsigned char> row(orolune::grid::kRowBytes);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c)
            orolune::grid::storeCell(cell(r, c), &row[orolune::grid::kCellBytes * c]);
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size())
            return false;
    }
    // Flushing surfaces write errors still held in the buffer, which fwrite alone would not
    // report.
    return std::fflush(file.get()) == 0;
}

}  // namespace e2e
