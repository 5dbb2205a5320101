// Which grid cell each map pixel shows, for the whole grid and for views
// that are fractional, mirrored or near the end of the 32-bit range.
#include "melody/view_mapping.h"

#include <limits>

#include "tests/window/map/map_window_fixture.h"

namespace {

struct PixelCase {
    double pixel;
    double expected;
};

class WholeGridColumns : public MapWindowTest, public testing::WithParamInterface<PixelCase> {};
class WholeGridRows : public MapWindowTest, public testing::WithParamInterface<PixelCase> {};

// Pixel columns step three or four columns at a time; the last pixel column
// shows column 1360, one past the grid.
TEST_P(WholeGridColumns, ShowTheirColumn) {
    EXPECT_EQ(window->ViewColumn(GetParam().pixel), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Pixels, WholeGridColumns,
                         testing::Values(PixelCase{0, 0}, PixelCase{1, 3}, PixelCase{2, 7},
                                         PixelCase{100, 394}, PixelCase{344, 1356},
                                         PixelCase{345, 1360}));

TEST_P(WholeGridRows, ShowTheirRow) {
    EXPECT_EQ(window->ViewRow(GetParam().pixel), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Pixels, WholeGridRows,
                         testing::Values(PixelCase{0, 0}, PixelCase{1, 3}, PixelCase{2, 7},
                                         PixelCase{220, 878}, PixelCase{440, 1756},
                                         PixelCase{441, 1760}));

// The base and the offset are rounded apart: a top edge of 199.546… gives
// base row 200, while the height enters the product unrounded.
TEST_F(MapWindowTest, FractionalViewRoundsBaseAndOffsetApart) {
    setView(272, 88000.0 / 441, 544, 176000.0 / 441);
    EXPECT_EQ(window->ViewRow(0), 200);
    EXPECT_EQ(window->ViewRow(441), 399);
    EXPECT_EQ(window->ViewColumn(0), 272);
    EXPECT_EQ(window->ViewColumn(172), 407);
    EXPECT_EQ(window->ViewColumn(173), 408);
    EXPECT_EQ(window->ViewColumn(345), 544);
}

// A view whose end lies before its begin runs from the base downwards.
TEST_F(MapWindowTest, BackwardViewIsMirrored) {
    setView(544, 176000.0 / 441, 272, 88000.0 / 441);
    EXPECT_EQ(window->ViewColumn(0), 544);
    EXPECT_EQ(window->ViewColumn(1), 544);  // -0.79 truncates toward zero
    EXPECT_EQ(window->ViewColumn(2), 543);
    EXPECT_EQ(window->ViewColumn(345), 272);
    EXPECT_EQ(window->ViewRow(0), 399);
    EXPECT_EQ(window->ViewRow(441), 200);
}

// The widest view that still maps exactly, and negative columns.
TEST_F(MapWindowTest, ViewsNearTheRangeEndMapExactly) {
    setView(-2000000, -100, 6200000 - 2000000, 4800000 - 100);
    EXPECT_EQ(window->ViewColumn(0), -2000000);
    EXPECT_EQ(window->ViewColumn(345), 4200000);
    EXPECT_EQ(window->ViewRow(441), 4799900);
}

struct FitCase {
    double begin, end, lastPixel;
    bool fits;
};

class MappingRange : public testing::TestWithParam<FitCase> {};

// The product pixel × width, the base and their sum must all stay in 32 bits.
TEST_P(MappingRange, AcceptsOnlyViewsThatMapExactly) {
    const FitCase& c = GetParam();
    EXPECT_EQ(orolune::melody::mappingFits(c.begin, c.end, c.lastPixel, c.lastPixel), c.fits)
        << c.begin << " .. " << c.end << " over " << c.lastPixel;
}
INSTANTIATE_TEST_SUITE_P(
    Views, MappingRange,
    testing::Values(FitCase{0, 1360, 345, true}, FitCase{544, 272, 345, true},
                    FitCase{0, 6224590, 345, true},   // 345 × width just below 2^31
                    FitCase{0, 6224591, 345, false},  // just above
                    FitCase{0, -6224590, 345, true}, FitCase{0, -6224591, 345, false},
                    FitCase{0, 4869577, 441, true}, FitCase{0, 4869578, 441, false},
                    FitCase{2147483000, 2147484000, 345, false},  // the sum leaves the range
                    FitCase{2147483000, 2147482000, 345, true},
                    FitCase{-2147483000, -2147484000, 345, false},
                    FitCase{3e9, 3e9, 345, false},  // the base alone leaves it
                    FitCase{std::numeric_limits<double>::quiet_NaN(), 0, 345, false},
                    FitCase{0, std::numeric_limits<double>::infinity(), 345, false}));

// Even beyond the range a pixel still has a defined column (saturated), so no
// stray view can reach undefined arithmetic.
TEST(GridPosition, SaturatesBeyondTheRange) {
    EXPECT_EQ(orolune::melody::gridPosition(345, 2147483000, 2147484000, 345),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(orolune::melody::gridPosition(345, -2147483000, -2147484000, 345),
              std::numeric_limits<int32_t>::min());
    EXPECT_EQ(orolune::melody::gridPosition(1, 0, std::numeric_limits<double>::quiet_NaN(), 345),
              0);
}

}  // namespace
