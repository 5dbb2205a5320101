/*
 * DrawMap resets the store to its pixel size and keeps one engine answer per pixel. figures then
 * scans a clipped block of those answers, counting pixels without an altitude and tracking the
 * highest and lowest. thirdOfBlock places a pixel in the block's three-by-three split.
 */
#include "window/shell/map_altitudes.h"

#include <algorithm>

#include "melody/altitude_result.h"

// An empty block gives 0 rather than a division by zero.
double AltitudeFigures::seaShare() const {
    return pixels == 0 ? 0.0 : static_cast<double>(withoutAltitude) / static_cast<double>(pixels);
}

// Offset times 3 over size, truncated and clamped. In a block 10 wide, offset 3 gives 9/10 = 0,
// offset 4 gives 12/10 = 1 and offset 7 gives 21/10 = 2. An empty or inverted block yields the
// centre, 1. The long long keeps the product from overflowing int.
MapCell thirdOfBlock(const MapPixelBlock& block, MapPixel pixel) {
    const auto third = [](int offset, int size) {
        if (size <= 0)
            return 1;
        return std::clamp(static_cast<int>(static_cast<long long>(offset) * kMapCellsAcross / size),
                          0, kMapCellsAcross - 1);
    };
    return MapCell{third(pixel.column - block.columnBegin, block.columnEnd - block.columnBegin),
                   third(pixel.row - block.rowBegin, block.rowEnd - block.rowBegin)};
}

// Bounds are inclusive, so lastColumn 99 gives 100 columns, and a bound below -1 gives 0 rather
// than a negative size. assign refills every slot, so no answer from an earlier map survives.
void MapAltitudes::reset(int lastColumn, int lastRow) {
    columns_ = std::max(lastColumn + 1, 0);
    rows_ = std::max(lastRow + 1, 0);
    answers_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_),
                    orolune::melody::kNoAltitude);
}

// The store is column-major: pixel (column, row) sits at column × rows_ + row. Each column's
// answers are therefore contiguous, matching DrawMap's order and the inner loop of figures.
void MapAltitudes::keep(int column, int row, double answer) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return;
    answers_[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) +
             static_cast<std::size_t>(row)] = answer;
}

std::optional<double> MapAltitudes::answerAt(int column, int row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return std::nullopt;
    return answers_[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) +
                    static_cast<std::size_t>(row)];
}

// The block is clipped to the room first, so an empty or out-of-range block gives zero pixels, no
// extremes and a sea share of 0. Strict comparisons keep the first highest pixel met, in
// column-then-row order.
AltitudeFigures MapAltitudes::figures(const MapPixelBlock& block) const {
    AltitudeFigures result;
    const int columnBegin = std::max(block.columnBegin, 0);
    const int columnEnd = std::min(block.columnEnd, columns_);
    const int rowBegin = std::max(block.rowBegin, 0);
    const int rowEnd = std::min(block.rowEnd, rows_);
    for (int column = columnBegin; column < columnEnd; ++column) {
        const double* answers =
            answers_.data() + static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_);
        for (int row = rowBegin; row < rowEnd; ++row) {
            const double answer = answers[row];
            ++result.pixels;
            if (!orolune::melody::isValidAltitude(answer)) {
                ++result.withoutAltitude;
                continue;
            }
            if (!result.highest || answer > *result.highest) {
                result.highest = answer;
                result.highestAt = MapPixel{column, row};
            }
            if (!result.lowest || answer < *result.lowest)
                result.lowest = answer;
        }
    }
    return result;
}
