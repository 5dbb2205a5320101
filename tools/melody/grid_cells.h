// The elevation grid read as the engine reads it: cell (row, column) at byte
// 2 × (1360 × row + column), little-endian, 65535 for no data; a position
// before the start or beyond the end of the file has no data.
#pragma once

#include <string>

#include "common/outcome.h"

namespace melody_command {

class GridCells {
public:
    // The grid file, or refused with the reason it cannot be read (one line
    // that starts with the file's name).
    static orolune::Outcome<GridCells> open(const std::string& path);
    GridCells(GridCells&& other) noexcept;
    GridCells& operator=(GridCells&&) = delete;
    ~GridCells();

    // The altitude, or -1 for no data.
    double altitude(double row, double column) const;

private:
    explicit GridCells(int descriptor) : fd(descriptor) {}
    int fd = -1;
};

}  // namespace melody_command
