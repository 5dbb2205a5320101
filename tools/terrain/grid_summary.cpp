/*
 * Counts every cell and the no-data cells, and takes the lowest and highest altitude over the
 * remaining cells. It then turns that summary into the report's one line of text.
 */
#include "tools/terrain/grid_summary.h"

#include <algorithm>
#include <cstdio>

#include "gridfile/grid_format.h"

namespace orolune::terrain {

GridSummary summarizeGrid(std::span<const std::uint16_t> cells) {
    GridSummary summary;
    summary.cells = cells.size();
    bool anyData = false;
    for (std::uint16_t cell : cells) {
        if (cell == grid::kNoDataCell) {
            ++summary.noDataCells;
            continue;
        }
        // The first data cell sets both bounds. So when every cell is no data, lowest and highest
        // keep their default 0.
        summary.lowest = anyData ? std::min(summary.lowest, cell) : cell;
        summary.highest = anyData ? std::max(summary.highest, cell) : cell;
        anyData = true;
    }
    return summary;
}

std::string describeSummary(const GridSummary& summary) {
    char text[128];
    // An empty span also lands here, since 0 no-data cells equals 0 cells.
    if (summary.noDataCells == summary.cells) {
        std::snprintf(text, sizeof text, "no land at all, no data 100 %%");
    } else {
        std::snprintf(text, sizeof text, "min %u m, max %u m, no data %.1f %%",
                      unsigned{summary.lowest}, unsigned{summary.highest},
                      summary.noDataShare() * 100.0);
    }
    return text;
}

}  // namespace orolune::terrain
