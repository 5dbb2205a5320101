// What the engine's altitude answer means to the window: a whole number below
// 4000 is an altitude; -1 (no data), and anything from 4000 on, is not.
#pragma once

namespace orolune::melody {

inline constexpr double kNoAltitude = -1;

// The altitudes the map shows: its colours run from green at the lowest to
// black near the ceiling, and an answer from the ceiling on is no altitude.
inline constexpr double kLowestMapAltitude = 0;
inline constexpr double kAltitudeCeiling = 4000;

inline bool isValidAltitude(double answer) {
    return answer != kNoAltitude && answer < kAltitudeCeiling;
}

}  // namespace orolune::melody
