#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orolune::terrain {

// How resampled altitudes in metres become grid cells.
struct CellEncoding {
    // Altitudes at or below this level are sea and become no data, so a coast
    // stored as 0 m is sea by default.
    double seaLevel = 0.0;
    // When set, altitudes above it are written as this value.
    std::optional<std::uint16_t> clipAbove;
};

// One altitude in metres to one cell: NaN, and anything at or below sea level,
// give no data; the rest is rounded to whole metres. Land below 0 m (only
// possible with a negative sea level) is written as 0, land higher than the
// cell can hold as the highest altitude.
std::uint16_t encodeCell(float metres, const CellEncoding& encoding);

std::vector<std::uint16_t> encodeCells(std::span<const float> metres, const CellEncoding& encoding);

}  // namespace orolune::terrain
