/*
 * Writes a generated grid of kColumns × kRows cells, each encoded with storeCell, and gives each
 * benchmark a temporary folder holding it. The constructor makes the folder with mkdtemp, writes
 * the grid and, when given, its header, then enters the folder. The destructor goes back to the
 * earlier folder only when entry succeeded, then removes the whole folder.
 */
#include "bench/window/bench_terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"

namespace {
constexpr int kColumns = orolune::grid::kColumns;
constexpr int kRows = orolune::grid::kRows;
}  // namespace

void writeBenchTerrain(const std::filesystem::path& file) {
    std::vector<uint16_t> cells(static_cast<size_t>(kColumns) * kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // The sum stays between 1800 − 1500 − 400 = −100 and 3700, so the clamp only lifts the
            // deepest dips to 0.
            double alt = 1800 + 1500 * std::sin(c / 97.0) * std::cos(r / 131.0) +
                         400 * std::sin((c + 2 * r) / 23.0);
            const double dx = c - 300.0, dy = r - 1400.0;
            uint16_t value = static_cast<uint16_t>(std::clamp(alt, 0.0, 65534.0));
            // A disc of radius 120 cells centred on column 300, row 1400 becomes no data.
            if (dx * dx + dy * dy < 120.0 * 120.0)
                value = orolune::grid::kNoDataCell;
            // Set after the disc, so such a cell takes 4500 even inside it.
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

BenchTerrainFolder::BenchTerrainFolder(const char* benchmark,
                                       const std::optional<orolune::grid::GeoBox>& placed) {
    std::string folderTemplate =
        (std::filesystem::temp_directory_path() / (std::string("orolune-") + benchmark + "-XXXXXX"))
            .string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer.
    if (mkdtemp(folderTemplate.data()) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    folder_ = folderTemplate;
    const std::filesystem::path grid = folder_ / orolune::grid::kGridFileName;
    writeBenchTerrain(grid);
    if (placed)
        std::ofstream(orolune::grid::headerPathFor(grid)) << orolune::grid::headerText(*placed);
    std::error_code error;
    // On failure previous_ stays empty, and the destructor then leaves the current folder alone.
    previous_ = std::filesystem::current_path(error);
    std::filesystem::current_path(folder_, error);
    if (error) {
        std::fprintf(stderr, "cannot enter %s: %s\n", folder_.c_str(), error.message().c_str());
        return;
    }
    entered_ = true;
}

BenchTerrainFolder::~BenchTerrainFolder() {
    std::error_code error;
    if (entered_ && !previous_.empty())
        std::filesystem::current_path(previous_, error);
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, error);
}
