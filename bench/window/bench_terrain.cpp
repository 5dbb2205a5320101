#include "bench/window/bench_terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "gridfile/grid_format.h"

namespace {
constexpr int kColumns = orolune::grid::kColumns;
constexpr int kRows = orolune::grid::kRows;
}  // namespace

void writeBenchTerrain(const std::filesystem::path& file) {
    std::vector<uint16_t> cells(static_cast<size_t>(kColumns) * kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            double alt = 1800 + 1500 * std::sin(c / 97.0) * std::cos(r / 131.0) +
                         400 * std::sin((c + 2 * r) / 23.0);
            const double dx = c - 300.0, dy = r - 1400.0;
            uint16_t value = static_cast<uint16_t>(std::clamp(alt, 0.0, 65534.0));
            if (dx * dx + dy * dy < 120.0 * 120.0)
                value = orolune::grid::kNoDataCell;
            if ((c * 7 + r * 13) % 9973 == 0)
                value = 4500;
            cells[static_cast<size_t>(r) * kColumns + c] = value;
        }
    }
    std::ofstream out(file, std::ios::binary);
    for (uint16_t v : cells) {
        unsigned char bytes[orolune::grid::kCellBytes];
        orolune::grid::storeCell(v, bytes);
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
}
