// The map's colour for an altitude: green from 255 at altitude 0 falling one
// step per 16 units of altitude, blue where there is no valid altitude.
#pragma once

#include <cstdint>

namespace orolune::melody {

inline constexpr uint32_t kNoDataColour = 0x00FF0000;  // blue, 0x00BBGGRR

// The colour as 0x00BBGGRR.
uint32_t mapColour(double altitude);

}  // namespace orolune::melody
