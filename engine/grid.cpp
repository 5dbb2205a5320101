// The elevation grid: one open grid file and cell lookups in it.
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/orolib.h"
#include "gridfile/grid_format.h"
#include "gridfile/grid_offset.h"

namespace {

// The open grid file, or null. A plain pointer: nothing to destroy at exit.
std::FILE* dataFile = nullptr;

constexpr double kNoData = -1.0;

// The grid file as a stream, or null when it cannot be opened or is not a
// regular file. Opening never blocks: a FIFO without a writer (or a device)
// would otherwise hold the caller in open() for good, so the file is opened
// without waiting and refused unless it is a regular file.
std::FILE* openGridFile(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    // Reads of a regular file never wait anyway; the flag goes for clarity.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(descriptor, "rb");
    if (stream == nullptr) {
        ::close(descriptor);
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
