// Finds and levels a lone false spike in an elevation raster: one cell far
// above every cell around it, as a sensor glitch leaves behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orolune::despike {

// A raster's first band in memory, row-major; cells equal to `noData` (when
// set) or NaN hold no altitude.
struct CellArray {
    int columns = 0;
    int rows = 0;
    std::vector<double> cells;
    std::optional<double> noData;

    bool holdsAltitude(int column, int row) const;
    double at(int column, int row) const { return cells[std::size_t(row) * columns + column]; }
    double& at(int column, int row) { return cells[std::size_t(row) * columns + column]; }
};

struct Spike {
    int column = 0;
    int row = 0;
    double altitude = 0;          // the spike's own value
    double highestNeighbour = 0;  // the highest of its eight neighbours
    double replacement = 0;       // the mean of the neighbours that hold an altitude
};

// The highest cell within `searchRadius` cells of (column, row), when it
// stands more than `minimumRise` metres above all of its neighbours;
// otherwise the reason it is no lone spike, in one line.
struct SpikeSearch {
    std::optional<Spike> spike;
    std::string refusal;
};
SpikeSearch findLoneSpike(const CellArray& raster, int column, int row, int searchRadius,
                          double minimumRise);

// Sets the spike's cell to its replacement.
void levelSpike(CellArray& raster, const Spike& spike);

}  // namespace orolune::despike
