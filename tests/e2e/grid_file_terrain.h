// A terrain read from a grid file, for runs whose program shows a terrain
// that the run did not craft (the default terrain that the launcher makes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/view_model.h"

namespace e2e {

class GridFileTerrain : public AltitudeSource {
public:
    // Reads the whole grid; false, with the reason, if the file cannot be
    // read or is not 1360 x 1760 cells.
    bool read(const std::string& path, std::string& error);
    // As the engine answers: truncation, row-major linear addressing, -1
    // before the start, beyond the end, and for no data.
    double altitude(double row, double column) const override;

private:
    std::vector<std::uint16_t> cells_;
};

}  // namespace e2e
