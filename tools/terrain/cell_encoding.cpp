/*
 * Turns resampled altitudes in metres into grid cells: encodeCell maps one value, and encodeCells
 * applies it to every element of a span, keeping the order and the size.
 */
#include "tools/terrain/cell_encoding.h"

#include <algorithm>
#include <cmath>

#include "gridfile/grid_format.h"

namespace orolune::terrain {

std::uint16_t encodeCell(float metres, const CellEncoding& encoding) {
    if (std::isnan(metres) || metres <= encoding.seaLevel) {
        return grid::kNoDataCell;
    }
    double rounded = std::round(static_cast<double>(metres));
    // Clamping before the cast keeps the value within what the cell type holds; -3.6 m of land
    // under a sea level of -5 rounds to -4 and is written as 0.
    rounded = std::clamp(rounded, 0.0, static_cast<double>(grid::kHighestAltitude));
    auto cell = static_cast<std::uint16_t>(rounded);
    if (encoding.clipAbove && cell > *encoding.clipAbove) {
        cell = *encoding.clipAbove;
    }
    return cell;
}

std::vector<std::uint16_t> encodeCells(std::span<const float> metres,
                                       const CellEncoding& encoding) {
    std::vector<std::uint16_t> cells(metres.size());
    std::transform(metres.begin(), metres.end(), cells.begin(),
                   [&](float m) { return encodeCell(m, encoding); });
    return cells;
}

}  // namespace orolune::terrain
