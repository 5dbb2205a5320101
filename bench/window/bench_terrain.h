// The grid the window's benchmarks paint and play: rolling hills with a lake
// of "no data" and a few peaks above 4000, so the map's paint takes every
// branch of its colour table; and a folder of the benchmark's own that holds
// it, where the window reads its grid.
#pragma once

#include <filesystem>
#include <optional>

#include "gridfile/geo_box.h"

void writeBenchTerrain(const std::filesystem::path& file);

// A new folder in the system's temporary folder, named after the benchmark,
// holding the bench grid (and a header placing it on `placed`, when given),
// made the current folder for as long as it lives, then removed.
class BenchTerrainFolder {
public:
    explicit BenchTerrainFolder(const char* benchmark,
                                const std::optional<orolune::grid::GeoBox>& placed = std::nullopt);
    ~BenchTerrainFolder();
    BenchTerrainFolder(const BenchTerrainFolder&) = delete;
    BenchTerrainFolder& operator=(const BenchTerrainFolder&) = delete;

    // False, the reason said on standard error, when the folder could not
    // be made or entered.
    bool entered() const { return entered_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    bool entered_ = false;
};
