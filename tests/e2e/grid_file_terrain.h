// A terrain read from a grid file, such as a built-in terrain, answered the
// way the engine answers lookups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/view_model.h"

namespace e2e {

class GridFileTerrain : public AltitudeSource {
public:
    // Nothing when the file cannot be read or is not a whole 1360 x 1760 grid.
    static std::optional<GridFileTerrain> read(const std::string& path);

    // As the engine answers: truncation, row-major linear addressing, -1
    // before the start, beyond the end, and for no data.
    double altitude(double row, double column) const override;

private:
    std::vector<std::uint16_t> cells_;
};

}  // namespace e2e
