// The map box's size in twips and, from it, the map's width in pixels on a
// display of a given density: the number of profile samples is one more.
#pragma once

#include "common/screen.h"
#include "melody/rounding.h"

namespace orolune::melody {

inline constexpr float kMapWidthTwips = 5175;
inline constexpr float kMapHeightTwips = 6615;

// The window's xDotWidth at `dotsPerInch` whole dots per inch (345 at 96).
inline double mapDotWidth(int dotsPerInch) {
    const float twipsPerPixel = screen::kTwipsPerInch / static_cast<float>(dotsPerInch);
    return IntDiv(kMapWidthTwips, twipsPerPixel);
}

}  // namespace orolune::melody
