// A small, fully known terrain for the end-to-end run, and the drag on it
// whose diagonal plays a melody unlike the start-up scale.
//
// Rows 0..99 are a plateau; rows 100..1539 are vertical stripes whose
// altitude depends on the column only; rows 1540..1759 hold no data on the
// left half and altitudes of 4000 and more on the right half, both blue.
// The stripes between columns 126 and 1214 are 64 columns wide and centred
// on the columns that the sixteen note samples of `kDrag` read, so the
// melody does not depend on a pixel or two of where the pointer lands.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gridfile/grid_format.h"
#include "tests/e2e/view_model.h"

namespace e2e {

inline constexpr int kGridColumns = orolune::grid::kColumns;
inline constexpr int kGridRows = orolune::grid::kRows;

struct Drag {
    int pressX, pressY, releaseX, releaseY;  // whole map pixels
};

// A drag from near the map's top-left towards its lower right, inside the stripes.
inline constexpr Drag kDrag{40, 40, 300, 300};

// The degrees the stripes are built for: the note samples of kDrag read them
// in this order. Entry 1 is D6, which the start-up scale never plays, and no
// two neighbours (entry 15 and entry 0 included) repeat a note.
inline constexpr std::array<int, 16> kStripeDegrees{0, 8, 6, 7, 5, 6, 4, 5, 3, 4, 2, 3, 1, 2, 0, 1};

class CraftedTerrain : public AltitudeSource {
public:
    // The stored cell, 0xFFFF for no data.
    std::uint16_t cell(int row, int column) const;
    // As the engine answers: truncation, row-major linear addressing, -1
    // before the start, beyond the end, and for no data.
    double altitude(double row, double column) const override;

    // Writes the grid file; false if it cannot be written.
    bool write(const std::string& path) const;
};

}  // namespace e2e
