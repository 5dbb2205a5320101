#include "tools/melody/grid_cells.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gridfile/grid_format.h"
#include "gridfile/grid_offset.h"

namespace melody_command {

orolune::Outcome<GridCells> GridCells::open(const std::string& path) {
    // Non-blocking, so a FIFO in the grid's place cannot hold the command.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return orolune::refuse(path + ": " + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return orolune::refuse(path + ": not a regular file");
    }
    return GridCells(fd);
}

GridCells::GridCells(GridCells&& other) noexcept : fd(other.fd) { other.fd = -1; }

GridCells::~GridCells() {
    if (fd >= 0)
        ::close(fd);
}

double GridCells::altitude(double row, double column) const {
    const std::int64_t offset = gridCellOffset(row, column);
    if (offset < 0)
        return -1;
    unsigned char cell[orolune::grid::kCellBytes];
    if (::pread(fd, cell, sizeof cell, static_cast<off_t>(offset)) != sizeof cell)
        return -1;
    const std::uint16_t value = orolune::grid::loadCell(cell);
    return value == orolune::grid::kNoDataCell ? -1 : static_cast<double>(value);
}

}  // namespace melody_command
