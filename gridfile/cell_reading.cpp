/*
 * Converts (row, column) to a byte offset with gridCellOffset, reads that one cell with pread, and
 * gives nothing for a bad position, a short read or the no-data value.
 */
#include "gridfile/cell_reading.h"

#include <unistd.h>

#include "gridfile/grid_format.h"
#include "gridfile/grid_offset.h"

namespace orolune::grid {

std::optional<std::uint16_t> readCellAltitude(int descriptor, double row, double column) {
    const std::int64_t offset = gridCellOffset(row, column);
    if (offset < 0) {
        return std::nullopt;
    }
    unsigned char cell[kCellBytes];
    // A cell at or past the file's end gives fewer than two bytes, so it counts as no such cell.
    if (::pread(descriptor, cell, sizeof cell, static_cast<off_t>(offset)) !=
        static_cast<ssize_t>(sizeof cell)) {
        return std::nullopt;
    }
    const std::uint16_t value = loadCell(cell);
    if (value == kNoDataCell) {
        return std::nullopt;
    }
    return value;
}

}  // namespace orolune::grid
