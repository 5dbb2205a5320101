// The elevation grid: one open grid file and cell lookups in it.
#include <cstdint>
#include <cstdio>

#include "engine/grid_offset.h"
#include "engine/orolib.h"

namespace {

// The open grid file, or null. A plain pointer: nothing to destroy at exit.
std::FILE* dataFile = nullptr;

constexpr double kNoData = -1.0;
constexpr std::uint16_t kNoDataCell = 0xFFFF;

}  // namespace

double OpenDataFile(char* path) {
    // A second open replaces the grid: the stream it replaces is closed, not leaked.
    if (dataFile != nullptr) {
        std::fclose(dataFile);
    }
    dataFile = path != nullptr ? std::fopen(path, "rb") : nullptr;
    return dataFile != nullptr ? 0.0 : -1.0;
}

double CloseDataFile() {
    if (dataFile != nullptr) {
        std::fclose(dataFile);  // whatever it reports, the grid is gone
        dataFile = nullptr;
    }
    return 0.0;
}

double PointGetAltitude(double row, double column) {
    if (dataFile == nullptr) {
        return kNoData;
    }
    const std::int64_t offset = gridCellOffset(row, column);
    if (offset < 0) {
        return kNoData;  // positioning before the start of a file always fails
    }
    if (std::fseek(dataFile, static_cast<long>(offset), SEEK_SET) != 0) {
        return kNoData;
    }
    unsigned char cell[kCellBytes];
    if (std::fread(cell, 1, sizeof cell, dataFile) != sizeof cell) {
        // Past the end: clear end-of-file and error so the next lookup starts clean.
        std::clearerr(dataFile);
        return kNoData;
    }
    const auto value = static_cast<std::uint16_t>(cell[0] | (cell[1] << 8));
    return value == kNoDataCell ? kNoData : static_cast<double>(value);
}
