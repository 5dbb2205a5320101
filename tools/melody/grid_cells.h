// The elevation grid read as the engine reads it: cell (row, column) at byte
// 2 × (1360 × row + column), little-endian, 65535 for no data; a position
// before the start or beyond the end of the file has no data.
#pragma once

#include <string>
#include <utility>

#include "common/outcome.h"
#include "platform/files/readable_file.h"

namespace melody_command {

class GridCells {
public:
    // The grid file, or refused with the reason it cannot be read (one line
    // that starts with the file's name).
    static orolune::Outcome<GridCells> open(const std::string& path);
    GridCells(GridCells&& other) noexcept = default;
    GridCells& operator=(GridCells&&) = delete;

    // The altitude, or -1 for no data.
    double altitude(double row, double column) const;

private:
    explicit GridCells(orolune::files::ReadableFile file) : file_(std::move(file)) {}
    orolune::files::ReadableFile file_;
};

}  // namespace melody_command
