// Rounding to nearest with halves to the even neighbour, done explicitly so
// the result never depends on the floating-point rounding mode in force.
//
// Every double has a result: values beyond a type's range saturate at its
// nearest end, and NaN gives 0. The window's arithmetic never relies on these
// ends; they only keep a stray value from turning into undefined behaviour.
#include "melody/rounding.h"

#include <cmath>
#include <limits>

namespace {

// Nearest whole number, halves to even, still as a double.
double nearestEven(double v) {
    const double below = std::floor(v);
    const double fraction = v - below;  // exact for every finite double
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

template <typename Int>
Int roundSaturating(double v) {
    if (std::isnan(v))
        return 0;
    const double whole = nearestEven(v);
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
    if (whole <= lowest)
        return std::numeric_limits<Int>::min();
    if (whole >= highest)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(whole);
}

}  // namespace

int32_t RoundLong(double v) { return roundSaturating<int32_t>(v); }

int16_t RoundInt(double v) { return roundSaturating<int16_t>(v); }

// A divisor that rounds to 0 gives 0, and the one quotient beyond the range
// (the lowest value divided by -1) saturates at the highest.
int32_t IntDiv(double a, double b) {
    const int64_t dividend = RoundLong(a);
    const int64_t divisor = RoundLong(b);
    if (divisor == 0)
        return 0;
    const int64_t quotient = dividend / divisor;  // truncates toward zero
    if (quotient > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(quotient);
}
