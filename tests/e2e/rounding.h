// The window's rounding rules, written out again here so that the end-to-end
// check predicts the screen and the melody without borrowing the program's code.
#pragma once

#include <cmath>
#include <cstdint>

namespace e2e {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double v) { return std::nearbyint(v); }

inline std::int32_t roundLong(double v) { return static_cast<std::int32_t>(roundHalfEven(v)); }
inline std::int16_t roundInt(double v) { return static_cast<std::int16_t>(roundHalfEven(v)); }

// Both operands rounded, then a quotient truncated toward zero.
inline std::int32_t intDiv(double a, double b) { return roundLong(a) / roundLong(b); }

}  // namespace e2e
