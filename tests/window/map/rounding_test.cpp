// The rounding helpers: nearest with halves to the even neighbour, and a
// defined answer for every double.
#include "melody/rounding.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A NaN input has a defined answer: the tables below expect 0 from RoundLong, from RoundInt and
// from IntDiv with either operand NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinities saturate: positive to the largest int32_t, negative to the smallest (and to -32768
// for RoundInt).
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row for RoundLong: an input double and the int32_t it must round to.
struct LongCase {
    double value;
    int32_t expected;
};

class RoundLongTable : public testing::TestWithParam<LongCase> {};

TEST_P(RoundLongTable, RoundsToNearestWithHalvesToEven) {
    // The input is streamed so a failing row names its value rather than only its parameter index.
    EXPECT_EQ(RoundLong(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundLongTable,
    testing::Values(LongCase{0.0, 0}, LongCase{-0.0, 0}, LongCase{0.4999999999999999, 0},
                    LongCase{0.5, 0}, LongCase{1.5, 2}, LongCase{2.5, 2}, LongCase{3.5, 4},
                    LongCase{2.5000000001, 3}, LongCase{-0.5, 0}, LongCase{-1.5, -2},
                    LongCase{-2.5, -2}, LongCase{-2.6, -3}, LongCase{172.5, 172},
                    LongCase{199.546485260771, 200}, LongCase{1e9 + 0.5, 1000000000},
                    LongCase{2147483646.5, 2147483646}, LongCase{2147483647.0, 2147483647},
                    LongCase{-2147483648.0, std::numeric_limits<int32_t>::min()},
                    LongCase{-2147483648.5, std::numeric_limits<int32_t>::min()},
                    // Beyond the range: saturated at the nearest end.
                    LongCase{2147483647.5, std::numeric_limits<int32_t>::max()},
                    LongCase{1e300, std::numeric_limits<int32_t>::max()},
                    LongCase{-1e300, std::numeric_limits<int32_t>::min()},
                    LongCase{kInf, std::numeric_limits<int32_t>::max()},
                    LongCase{-kInf, std::numeric_limits<int32_t>::min()}, LongCase{kNaN, 0}));

// The same shape as LongCase, but for RoundInt's int16_t result, whose range ends at -32768 and
// 32767.
struct IntCase {
    double value;
    int16_t expected;
};

class RoundIntTable : public testing::TestWithParam<IntCase> {};

TEST_P(RoundIntTable, RoundsToNearestWithHalvesToEven) {
    EXPECT_EQ(RoundInt(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

// 253.5 and 254.5 both land on 254, the even neighbour; -16.016 to -16 is the below-the-scale
// degree worked out in the profile tests.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundIntTable,
    testing::Values(IntCase{2.5, 2}, IntCase{3.5, 4}, IntCase{-2.5, -2}, IntCase{-3.5, -4},
                    IntCase{254.5, 254}, IntCase{253.5, 254}, IntCase{192.5, 192}, IntCase{5.5, 6},
                    IntCase{-16.016, -16}, IntCase{32767.0, 32767}, IntCase{32766.5, 32766},
                    IntCase{-32768.0, -32768}, IntCase{-32768.5, -32768},
                    // Beyond the range: saturated at the nearest end.
                    IntCase{32767.5, 32767}, IntCase{40000.0, 32767}, IntCase{-40000.0, -32768},
                    IntCase{1e300, 32767}, IntCase{-kInf, -32768}, IntCase{kNaN, 0}));

// IntDiv rounds each operand to the nearest, halves to even, and then divides truncating toward
// zero: 750 / 7.5 becomes 750 / 8 = 93.75, giving 93.
struct DivCase {
    double a, b;
    int32_t expected;
};

class IntDivTable : public testing::TestWithParam<DivCase> {};

TEST_P(IntDivTable, RoundsOperandsThenTruncates) {
    EXPECT_EQ(IntDiv(GetParam().a, GetParam().b), GetParam().expected)
        << GetParam().a << " / " << GetParam().b;
}

// A divisor that rounds to 0 (0 or 0.4) gives 0; -2147483648 / -1 would pass the int32_t maximum
// and is saturated there.
INSTANTIATE_TEST_SUITE_P(
    Values, IntDivTable,
    testing::Values(
        // The pressed pixel at 15 and at 7.5 twips per pixel (7.5 rounds to 8).
        DivCase{1035, 15, 69}, DivCase{750, 15, 50}, DivCase{750, 7.5, 93},
        // The map's size in pixels.
        DivCase{5175, 15, 345}, DivCase{6615, 15, 441}, DivCase{5175, 12, 431},
        DivCase{6615, 12, 551},
        // Whole-grid mapping steps, truncated toward zero either way.
        DivCase{1360, 345, 3}, DivCase{-1360, 345, -3}, DivCase{1360, -345, -3}, DivCase{-7, -2, 3},
        DivCase{2.5, 1, 2}, DivCase{3.5, 1, 4},
        // Undefined in plain integers, defined here.
        DivCase{5, 0, 0}, DivCase{5, 0.4, 0}, DivCase{kNaN, 3, 0}, DivCase{3, kNaN, 0},
        DivCase{-2147483648.0, -1, std::numeric_limits<int32_t>::max()},
        DivCase{1e300, 1, std::numeric_limits<int32_t>::max()}));

// Halves go to even whatever rounding mode the floating-point unit is in.
TEST(Rounding, DoesNotDependOnTheRoundingMode) {
    // The rounding mode is shared state for the whole thread, so it is saved here and restored
    // after the loop.
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // fesetround returns 0 only when the mode was set; without this check the expectations
        // could run under an unchanged mode and prove nothing.
        ASSERT_EQ(std::fesetround(mode), 0);
        // Under FE_UPWARD 2.5 would become 3 and under FE_DOWNWARD -2.5 would become -3; 2.4 and
        // -2.6 show that non-ties still go to the nearest under every mode.
        EXPECT_EQ(RoundLong(2.5), 2) << "mode " << mode;
        EXPECT_EQ(RoundLong(3.5), 4) << "mode " << mode;
        EXPECT_EQ(RoundLong(-2.5), -2) << "mode " << mode;
        EXPECT_EQ(RoundLong(2.4), 2) << "mode " << mode;
        EXPECT_EQ(RoundLong(-2.6), -3) << "mode " << mode;
        EXPECT_EQ(RoundInt(253.5), 254) << "mode " << mode;
    }
    std::fesetround(saved);
}

}  // namespace
