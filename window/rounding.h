// Rounding helpers shared by the window's routines: nearest, halves to even.
#pragma once

#include <cstdint>

// A double to a 32-bit signed integer.
int32_t RoundLong(double v);
// A double to a 16-bit signed integer.
int16_t RoundInt(double v);
// Both operands rounded with RoundLong, then divided, truncating toward zero.
int32_t IntDiv(double a, double b);
