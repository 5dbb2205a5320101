#pragma once

#include <filesystem>
#include <vector>

#include "common/outcome.h"

namespace orolune::terrain {

// Refuses an output that the converter must not write: anything but a regular file or nothing
// (links followed), the header's name being the grid's own, and any output that is one of the input
// raster's files under another name (links and hard links included), since replacing it would
// destroy the input.
Outcome<> checkOutputs(const std::filesystem::path& grid, const std::filesystem::path& header,
                       const std::vector<std::filesystem::path>& inputFiles);

}  // namespace orolune::terrain
