/*
 * Searches a square window around a given cell for the highest cell that holds an altitude, then
 * measures it against its eight neighbours: it counts as a lone spike only when it stands more
 * than the minimum rise above the highest of them, and its replacement is the mean of those that
 * hold an altitude. Cells outside the raster count as holding none, so windows and neighbourhoods
 * at the edges are clipped. levelSpike then writes that replacement into the raster.
 */
#include "tools/despike/lone_spike.h"

#include <cmath>

namespace orolune::despike {

bool CellArray::holdsAltitude(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) {
        return false;
    }
    const double value = at(column, row);
    return !std::isnan(value) && !(noData && value == *noData);
}

SpikeSearch findLoneSpike(const CellArray& raster, int column, int row, int searchRadius,
                          double minimumRise) {
    if (column < 0 || row < 0 || column >= raster.columns || row >= raster.rows) {
        return {std::nullopt, "the point lies outside the raster"};
    }
    std::optional<Spike> highest;
    for (int r = row - searchRadius; r <= row + searchRadius; ++r) {
        for (int c = column - searchRadius; c <= column + searchRadius; ++c) {
            // Strictly greater keeps the first of equal heights in scan order, top row first,
            // leftmost first; a radius of 0 looks only at the given cell.
            if (raster.holdsAltitude(c, r) && (!highest || raster.at(c, r) > highest->altitude)) {
                highest = Spike{c, r, raster.at(c, r), 0, 0};
            }
        }
    }
    if (!highest) {
        return {std::nullopt, "no cell near the point holds an altitude"};
    }

    double sum = 0;
    int count = 0;
    std::optional<double> highestNeighbour;
    for (int r = highest->row - 1; r <= highest->row + 1; ++r) {
        for (int c = highest->column - 1; c <= highest->column + 1; ++c) {
            // At an edge or beside no-data cells fewer than eight neighbours count, and the mean
            // is taken over those alone.
            if ((r == highest->row && c == highest->column) || !raster.holdsAltitude(c, r)) {
                continue;
            }
            const double value = raster.at(c, r);
            sum += value;
            ++count;
            if (!highestNeighbour || value > *highestNeighbour) {
                highestNeighbour = value;
            }
        }
    }
    if (count == 0) {
        return {std::nullopt, "the highest cell near the point has no neighbour with an altitude"};
    }
    highest->highestNeighbour = *highestNeighbour;
    highest->replacement = sum / count;
    // With neighbours 500, 600 and 700 and a spike of 2000, a rise of 1000 passes (1300 > 1000)
    // and the replacement is 600; a rise of 1300 is refused.
    if (highest->altitude - highest->highestNeighbour <= minimumRise) {
        return {std::nullopt, "the highest cell near the point, " +
                                  std::to_string(long(std::lround(highest->altitude))) +
                                  " m, stands no more than the given rise above its neighbours (" +
                                  std::to_string(long(std::lround(highest->highestNeighbour))) +
                                  " m): no lone spike there"};
    }
    return {highest, {}};
}

void levelSpike(CellArray& raster, const Spike& spike) {
    // No bounds check: the spike must come from findLoneSpike on this same raster.
    raster.at(spike.column, spike.row) = spike.replacement;
}

}  // namespace orolune::despike
