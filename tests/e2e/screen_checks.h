// Looks at a screenshot of the window: the map's colours, the profile bars
// and the note heads on the staff, each against what the terrain predicts.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ppm_image.h"
#include "tests/e2e/profile_model.h"
#include "tests/e2e/view_model.h"

namespace e2e {

inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kBarRed{255, 68, 68};

// The colour a box's pixel must have, or nothing where the check does not look
// (near an edge between two colours, under a line drawn over the box).
using PixelExpectation = std::function<std::optional<Rgb>(int x, int y)>;

struct Area {
    int x = 0, y = 0;  // screen position of the box's pixel (0, 0)
    int width = 0, height = 0;
};

struct Mismatch {
    int x, y;  // in the box
    Rgb seen, expected;
};

struct PixelReport {
    int checked = 0;
    std::vector<Mismatch> mismatches;
    std::string describe(const std::string& what, std::size_t listed = 8) const;
};

PixelReport comparePixels(const Image& shot, const Area& area, const PixelExpectation& expect,
                          int step = 1);

// The position near area.x, area.y (at most `radius` pixels away) at which the
// screenshot agrees best with the expectation: finds a box's real drawing
// origin when the toolkit insets it by a border. Every `step`th pixel is
// compared; a step above 1 cannot tell shifts by a multiple of it apart.
Area findArea(const Image& shot, const Area& nominal, int radius, const PixelExpectation& expect,
              int step = 1);

// The map of a view; pixels whose colour would change with a shift of up to
// `margin` pixels are left out, and so are those near the view's diagonal
// line when `diagonalShown`. Finding the map needs margin 0: a margin hides
// shifts up to its size.
PixelExpectation mapExpectation(const AltitudeSource& grid, const View& view, const MapSize& size,
                                int width, int height, bool diagonalShown, int margin = 2);

// The profile box: blue, with a bar for every sample when a profile is given.
PixelExpectation profileExpectation(const Profile* profile, int boxHeight);

// Reads the sixteen note heads from the staff: the degree whose circle is
// drawn in column k, or nullopt where no head or more than one is seen.
std::array<std::optional<int>, 16> readStaffDegrees(const Image& shot, const Area& staff);

// Counts the five staff lines at rows 20, 30, 40, 50 and 60.
int countStaffLines(const Image& shot, const Area& staff);

}  // namespace e2e
