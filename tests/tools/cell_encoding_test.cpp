/*
 * Checks encodeCell, which turns an altitude in metres into one grid cell under a CellEncoding
 * (sea level plus optional clip), and encodeCells, which does the same for a run of cells. Each
 * EncodingCase row gives the input, the encoding and the expected cell, and the suite runs once
 * per row under that row's name. NaN, and anything at or below sea level, becomes
 * grid::kNoDataCell. Land rounds half away from zero, the clip caps land only, and altitudes too
 * large for a cell stop at grid::kHighestAltitude.
 */
#include "tools/terrain/cell_encoding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "gridfile/grid_format.h"

namespace orolune::terrain {
namespace {

struct EncodingCase {
    const char* name;
    // Input altitude; may be NaN.
    float metres;
    // Only metres strictly above this level count as land, yet the cell keeps the altitude itself
    // rather than the height above the level, so 100.2 over a level of 100 encodes as 100.
    double seaLevel;
    // Upper limit for land cells; nullopt lets them reach grid::kHighestAltitude.
    std::optional<std::uint16_t> clipAbove;
    std::uint16_t expected;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }
};

class CellEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(CellEncodingTest, EncodesAltitude) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(encodeCell(c.metres, CellEncoding{c.seaLevel, c.clipAbove}), c.expected);
}

// NaN marks missing relief and must come out as sea whatever seaLevel is.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Land below zero metres, such as -20 over a sea level of -50, is stored as 0. A value like
// 65534.9 must not round up into the value kept for no data.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellEncodingTest,
    ::testing::Values(
        EncodingCase{"NaNIsSea", kNaN, 0.0, std::nullopt, grid::kNoDataCell},
        EncodingCase{"CoastAtZeroIsSea", 0.0f, 0.0, std::nullopt, grid::kNoDataCell},
        EncodingCase{"BelowSeaLevelIsSea", -20.0f, 0.0, std::nullopt, grid::kNoDataCell},
        EncodingCase{"JustAboveSeaLevelIsLandAtZero", 0.4f, 0.0, std::nullopt, 0},
        EncodingCase{"HalfRoundsAwayFromZero", 0.5f, 0.0, std::nullopt, 1},
        EncodingCase{"RoundsDown", 1234.49f, 0.0, std::nullopt, 1234},
        EncodingCase{"RoundsUp", 1234.51f, 0.0, std::nullopt, 1235},
        EncodingCase{"HighAltitudeKeptWithoutClip", 5000.0f, 0.0, std::nullopt, 5000},
        EncodingCase{"FourThousandKeptWithoutClip", 4000.0f, 0.0, std::nullopt, 4000},
        EncodingCase{"ClipLimitsHighAltitude", 5000.0f, 0.0, std::uint16_t{3999}, 3999},
        EncodingCase{"ClipLeavesLowerAltitude", 3998.0f, 0.0, std::uint16_t{3999}, 3998},
        EncodingCase{"ClipDoesNotTouchSea", -3.0f, 0.0, std::uint16_t{3999}, grid::kNoDataCell},
        EncodingCase{"TooHighForACellIsHighestAltitude", 70000.0f, 0.0, std::nullopt,
                     grid::kHighestAltitude},
        EncodingCase{"AltitudeNeverBecomesNoDataMark", 65534.9f, 0.0, std::nullopt,
                     grid::kHighestAltitude},
        EncodingCase{"RaisedSeaLevelFloodsLowLand", 100.0f, 100.0, std::nullopt, grid::kNoDataCell},
        EncodingCase{"AboveRaisedSeaLevelKeepsAltitude", 100.2f, 100.0, std::nullopt, 100},
        EncodingCase{"LoweredSeaLevelKeepsNegativeLandAsZero", -20.0f, -50.0, std::nullopt, 0},
        EncodingCase{"AtLoweredSeaLevelIsSea", -50.0f, -50.0, std::nullopt, grid::kNoDataCell},
        EncodingCase{"NaNIsSeaWhateverTheSeaLevel", kNaN, -1000.0, std::nullopt,
                     grid::kNoDataCell}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) {
        return std::string(info.param.name);
    });

// Uses a default CellEncoding, so 12.0 stays 12, 3000.4 rounds to 3000, and NaN and -1.0 become
// no-data, each in its input position.
TEST(CellEncodingsTest, KeepsCellOrder) {
    const float metres[] = {kNaN, 12.0f, -1.0f, 3000.4f};
    EXPECT_EQ(encodeCells(metres, CellEncoding{}),
              (std::vector<std::uint16_t>{grid::kNoDataCell, 12, grid::kNoDataCell, 3000}));
}

}  // namespace
}  // namespace orolune::terrain
