// Where a cell of the elevation grid lies in the grid file.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "gridfile/grid_format.h"

// Only the row width matters for a lookup: the number of rows is the file's affair.

// Byte offset of the cell at (row, column), both truncated toward zero. A
// column outside 0..1359 runs on into the next or previous row. Returns -1
// when there is no such position: a negative offset, a coordinate that is not
// a number or does not fit in 32 bits, or an offset beyond the 32-bit range.
inline std::int64_t gridCellOffset(double row, double column) {
    constexpr double kLowest = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double kHighest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    const double truncatedRow = std::trunc(row);
    const double truncatedColumn = std::trunc(column);
    // Written so that NaN fails the test too.
    if (!(truncatedRow >= kLowest && truncatedRow <= kHighest && truncatedColumn >= kLowest &&
          truncatedColumn <= kHighest)) {
        return -1;
    }
    const std::int64_t r = static_cast<std::int32_t>(truncatedRow);
    const std::int64_t c = static_cast<std::int32_t>(truncatedColumn);
    constexpr std::int64_t kColumns = orolune::grid::kColumns;
    constexpr std::int64_t kCellBytes = orolune::grid::kCellBytes;
    const std::int64_t offset = kCellBytes * (kColumns * r + c);
    if (offset < 0 || offset > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    return offset;
}
