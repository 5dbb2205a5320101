/*
 * Opens the elevation grid as a regular file and reads one cell altitude at a time from its
 * descriptor. A cell without a value comes back as -1.
 */
#include "tools/melody/grid_cells.h"

#include <utility>

#include "gridfile/cell_reading.h"

namespace melody_command {

orolune::Outcome<GridCells> GridCells::open(const std::string& path) {
    orolune::Outcome<orolune::files::ReadableFile> file = orolune::files::openRegularFile(path);
    // The refusal starts with the path, so the caller's message names the file.
    if (!file)
        return orolune::refuse(path + ": " + file.reason());
    return GridCells(std::move(file).value());
}

double GridCells::altitude(double row, double column) const {
    const auto metres = orolune::grid::readCellAltitude(file_.descriptor(), row, column);
    // An empty reading becomes -1, the no-data value the melody code expects.
    return metres ? static_cast<double>(*metres) : -1;
}

}  // namespace melody_command
