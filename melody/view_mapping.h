// From map pixels to grid cells, and the range in which that is exact.
//
// The view rectangle is kept unnormalised: its edges may be fractional, lie
// outside the grid, or run backwards (a mirrored view). A pixel maps to
//   RoundLong(pixel × (end − begin)) ÷ RoundLong(dotWidth) + RoundLong(begin)
// with the quotient truncated toward zero and everything in 32-bit integers.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "melody/rounding.h"

namespace orolune::melody {

// The grid column (or row) that a pixel shows. Within the range that
// mappingFits accepts the sum is exact; beyond it the sum saturates rather
// than overflow.
inline int32_t gridPosition(double pixel, double begin, double end, double dotWidth) {
    const int64_t offset = IntDiv(pixel * (end - begin), dotWidth);
    const int64_t base = RoundLong(begin);
    const int64_t sum = offset + base;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// Whether every pixel from 0 to lastPixel of a view from begin to end, divided
// over dotWidth pixels, maps without leaving the 32-bit range: the product
// pixel × width, the base and the sum must all fit. The product and the
// quotient grow with the pixel, so the last pixel decides.
inline bool mappingFits(double begin, double end, double lastPixel, double dotWidth) {
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (!std::isfinite(begin) || !std::isfinite(end))
        return false;
    if (std::fabs(begin) > highest)
        return false;
    if (std::fabs(lastPixel * (end - begin)) > highest)
        return false;
    const int64_t lastSum =
        static_cast<int64_t>(IntDiv(lastPixel * (end - begin), dotWidth)) + RoundLong(begin);
    return lastSum >= std::numeric_limits<int32_t>::min() &&
           lastSum <= std::numeric_limits<int32_t>::max();
}

}  // namespace orolune::melody
