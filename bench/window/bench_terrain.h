// The grid the window's benchmarks paint and play: rolling hills with a lake
// of "no data" and a few peaks above 4000, so the map's paint takes every
// branch of its colour table.
#pragma once

#include <filesystem>

void writeBenchTerrain(const std::filesystem::path& file);
