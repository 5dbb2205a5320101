// The elevation grid: one open grid file and cell lookups in it.
#include <cstdint>
#include <cstdio>

#include "engine/orolib.h"
#include "gridfile/grid_format.h"
#include "gridfile/grid_offset.h"
#include "platform/files/readable_file.h"

namespace {

// The open grid file, or null. A plain pointer: nothing to destroy at exit.
std::FILE* dataFile = nullptr;

constexpr double kNoData = -1.0;

// The grid file as a stream, or null when it cannot be opened or is not a
// regular file; opening never blocks (see openRegularFile).
std::FILE* openGridFile(const char* path) {
    orolune::Outcome<orolune::files::ReadableFile> file = orolune::files::openRegularFile(path);
    if (!file) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(file->descriptor(), "rb");
    if (stream != nullptr) {
        file->release();
    }
    return stream;
}

}  // namespace

double OpenDataFile(char* path) {
    // A second open replaces the grid: the stream it replaces is closed, not leaked.
    if (dataFile != nullptr) {
        std::fclose(dataFile);
    }
    dataFile = path != nullptr ? openGridFile(path) : nullptr;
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
    unsigned char cell[orolune::grid::kCellBytes];
    if (std::fread(cell, 1, sizeof cell, dataFile) != sizeof cell) {
        // Past the end: clear end-of-file and error so the next lookup starts clean.
        std::clearerr(dataFile);
        return kNoData;
    }
    const std::uint16_t value = orolune::grid::loadCell(cell);
    return value == orolune::grid::kNoDataCell ? kNoData : static_cast<double>(value);
}
