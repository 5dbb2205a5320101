// What the engine's altitude answer means to the window: a whole number below
// 4000 is an altitude; -1 (no data), and anything from 4000 on, is not.
#pragma once

namespace orolune::melody {

inline constexpr double kNoAltitude = -1;

inline bool isValidAltitude(double answer) { return answer != kNoAltitude && answer < 4000; }

}  // namespace orolune::melody
