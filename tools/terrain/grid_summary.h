#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orolune::terrain {

// What a finished grid holds, for the one-line report at the end of a run.
struct GridSummary {
    std::size_t cells = 0;
    std::size_t noDataCells = 0;
    // Lowest and highest altitude over the cells that hold data; both 0 when
    // every cell is no data.
    std::uint16_t lowest = 0;
    std::uint16_t highest = 0;

    double noDataShare() const { return cells == 0 ? 0.0 : double(noDataCells) / double(cells); }
};

GridSummary summarizeGrid(std::span<const std::uint16_t> cells);

// "min 0 m, max 3010 m, no data 61.3 %"
std::string describeSummary(const GridSummary& summary);

}  // namespace orolune::terrain
