// Rounding helpers shared by the window's routines: nearest, halves to even.
// Defined for every double: beyond a type's range the result saturates at its
// nearest end, NaN gives 0, and IntDiv by a divisor that rounds to 0 gives 0.
#pragma once

#include <cstdint>

// A double to a 32-bit signed integer.
int32_t RoundLong(double v);
// A double to a 16-bit signed integer.
int16_t RoundInt(double v);
// Both operands rounded with RoundLong, then divided, truncating toward zero.
int32_t IntDiv(double a, double b);
