// The map's three by three cells: their pixel edges, the digit of each cell
// in the keypad's layout, and the cursor the arrows move.
#include "window/shell/map_cells.h"

#include <gtest/gtest.h>

namespace {

struct EdgeCase {
    double dotWidth;
    std::array<int32_t, 4> edges;
};

class CellEdges : public testing::TestWithParam<EdgeCase> {};

// Edge k at RoundLong(k · width / 3): 345 × 441 pixels at 96 dots per inch;
// a width that does not divide by three rounds each edge, halves to even.
TEST_P(CellEdges, LieAtRoundedThirds) {
    const MapCellEdges across(GetParam().dotWidth, 1);
    const MapCellEdges down(1, GetParam().dotWidth);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(across.column(k), GetParam().edges[k]) << "column edge " << k;
        EXPECT_EQ(down.row(k), GetParam().edges[k]) << "row edge " << k;
    }
}
INSTANTIATE_TEST_SUITE_P(Widths, CellEdges,
                         testing::Values(EdgeCase{345, {0, 115, 230, 345}},
                                         EdgeCase{441, {0, 147, 294, 441}},
                                         EdgeCase{431, {0, 144, 287, 431}},
                                         EdgeCase{690, {0, 230, 460, 690}},
                                         EdgeCase{2, {0, 1, 1, 2}}));

// 7 8 9 is the north row, 1 2 3 the south one, as on a numeric keypad.
TEST(CellDigits, FollowTheKeypad) {
    const struct {
        int digit;
        MapCell cell;
    } cases[] = {{7, {0, 0}}, {8, {1, 0}}, {9, {2, 0}}, {4, {0, 1}}, {5, {1, 1}},
                 {6, {2, 1}}, {1, {0, 2}}, {2, {1, 2}}, {3, {2, 2}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(cellOfDigit(c.digit).has_value()) << c.digit;
        EXPECT_EQ(*cellOfDigit(c.digit), c.cell) << c.digit;
        EXPECT_EQ(digitOfCell(c.cell), c.digit) << c.digit;
    }
    EXPECT_FALSE(cellOfDigit(0));
    EXPECT_FALSE(cellOfDigit(10));
    EXPECT_FALSE(cellOfDigit(-1));
}

// The cursor starts on the centre, stops at the outer cells and goes back
// to the centre when told.
TEST(CellCursor, MovesAndStopsAtTheEdges) {
    MapCellCursor cursor;
    EXPECT_EQ(cursor.cell(), kCentreCell);
    cursor.move(1, 0);
    EXPECT_EQ(cursor.cell(), (MapCell{2, 1}));
    cursor.move(1, 0);
    EXPECT_EQ(cursor.cell(), (MapCell{2, 1})) << "east edge";
    cursor.move(0, -1);
    cursor.move(0, -1);
    EXPECT_EQ(cursor.cell(), (MapCell{2, 0})) << "north edge";
    cursor.move(-5, 5);
    EXPECT_EQ(cursor.cell(), (MapCell{0, 2}));
    cursor.centre();
    EXPECT_EQ(cursor.cell(), kCentreCell);
}

}  // namespace
