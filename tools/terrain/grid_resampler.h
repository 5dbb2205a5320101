#pragma once

#include <functional>
#include <vector>

#include "tools/terrain/requested_box.h"

namespace orolune::terrain {

class ElevationSource;

enum class Resampling {
    // Enlarging: each cell interpolates between the four nearest source cells.
    Bilinear,
    // Shrinking: each cell is the mean of the source cells it covers.
    Average,
};

const char* resamplingName(Resampling method);

// The method for a box: averaging when one grid cell covers more than one
// source cell, bilinear otherwise.
Resampling chooseResampling(const ElevationSource& source, const GeoBox& box);

// Receives the share of work done, 0 to 1.
using ProgressCallback = std::function<void(double)>;

// Resamples band 1 of the source onto the grid covering `box` in WGS 84
// longitude/latitude, reprojecting when the source is in another coordinate
// system. Gives grid::kRows × grid::kColumns altitudes in metres, row 0 at the
// north edge, column 0 at the west edge; NaN where the source has no data or
// does not reach. Throws ConversionError.
std::vector<float> resampleToGrid(const ElevationSource& source, const GeoBox& box,
                                  Resampling method, const ProgressCallback& progress = {});

}  // namespace orolune::terrain
