// The altitudes kept from painting the map, and the figures of a block of
// its pixels.
#include "window/shell/map_altitudes.h"

#include <gtest/gtest.h>

namespace {

// A room of 4 × 3 pixels (last column 3, last row 2) filled by a rule.
MapAltitudes roomOf(double (*rule)(int column, int row)) {
    // reset takes the last column and the last row rather than counts, so reset(3, 2) makes a room
    // of 4 × 3, and every pixel of it is kept once here.
    MapAltitudes altitudes;
    altitudes.reset(3, 2);
    for (int column = 0; column <= 3; ++column)
        for (int row = 0; row <= 2; ++row)
            altitudes.keep(column, row, rule(column, row));
    return altitudes;
}

}  // namespace

TEST(MapAltitudes, KeepsEachAnswerAtItsPixelAndNothingOutsideTheRoom) {
    // Each answer spells out its pixel as column × 10 + row, so 21 belongs to column 2, row 1.
    MapAltitudes altitudes = roomOf([](int column, int row) { return column * 10.0 + row; });
    EXPECT_EQ(altitudes.columns(), 4);
    EXPECT_EQ(altitudes.rows(), 3);
    EXPECT_EQ(altitudes.answerAt(0, 0), 0.0);
    EXPECT_EQ(altitudes.answerAt(3, 2), 32.0);
    EXPECT_EQ(altitudes.answerAt(2, 1), 21.0);
    // Keeps outside the room are dropped rather than wrapped: the check of (3, 0) below shows that
    // column 4 of row 0 did not land there.
    altitudes.keep(4, 0, 999);
    altitudes.keep(0, -1, 999);
    EXPECT_EQ(altitudes.answerAt(4, 0), std::nullopt);
    EXPECT_EQ(altitudes.answerAt(0, 3), std::nullopt);
    EXPECT_EQ(altitudes.answerAt(-1, 0), std::nullopt);
    EXPECT_EQ(altitudes.answerAt(3, 0), 30.0);
}

TEST(MapAltitudes, ResetForgetsEveryAnswer) {
    MapAltitudes altitudes = roomOf([](int, int) { return 100.0; });
    altitudes.reset(1, 1);
    EXPECT_EQ(altitudes.columns(), 2);
    // After a reset every pixel answers -1, which the figures count as without altitude.
    EXPECT_EQ(altitudes.answerAt(0, 0), -1.0);
    EXPECT_EQ(altitudes.answerAt(2, 0), std::nullopt);
    // Blocks are first column, end column, first row, end row, with the ends excluded, so {0, 2,
    // 0, 2} is the whole 2 × 2 room.
    const AltitudeFigures figures = altitudes.figures({0, 2, 0, 2});
    EXPECT_EQ(figures.pixels, 4u);
    EXPECT_EQ(figures.withoutAltitude, 4u);
    EXPECT_FALSE(figures.highest);
}

TEST(MapAltitudes, FiguresOfABlockLeaveItsEndsOut) {
    const MapAltitudes altitudes = roomOf([](int column, int row) { return column * 10.0 + row; });
    // Columns 1 and 2 of rows 0 and 1 hold 10, 11, 20 and 21; taking in column 3 or row 2 would
    // raise the highest to 32.
    const AltitudeFigures figures = altitudes.figures({1, 3, 0, 2});
    EXPECT_EQ(figures.pixels, 4u);
    EXPECT_EQ(figures.withoutAltitude, 0u);
    EXPECT_EQ(figures.highest, 21.0);
    EXPECT_EQ(figures.highestAt, (MapPixel{2, 1}));
    EXPECT_EQ(figures.lowest, 10.0);
    EXPECT_DOUBLE_EQ(figures.seaShare(), 0.0);
}

TEST(MapAltitudes, PixelsWithoutAnAltitudeAreTheSeaShare) {
    // -1 is sea, 4000 and more are no altitude either, 3999 is one.
    const MapAltitudes altitudes = roomOf([](int column, int row) {
        if (column == 0)
            return -1.0;
        if (column == 1 && row == 0)
            return 4000.0;
        if (column == 3 && row == 2)
            return 3999.0;
        return 5.0 + row;
    });
    // Column 0 gives three pixels without altitude and (1, 0) gives the fourth; the lowest is 5,
    // from row 0 of columns 2 and 3.
    const AltitudeFigures figures = altitudes.figures({0, 4, 0, 3});
    EXPECT_EQ(figures.pixels, 12u);
    EXPECT_EQ(figures.withoutAltitude, 4u);
    EXPECT_DOUBLE_EQ(figures.seaShare(), 4.0 / 12.0);
    EXPECT_EQ(figures.highest, 3999.0);
    EXPECT_EQ(figures.highestAt, (MapPixel{3, 2}));
    EXPECT_EQ(figures.lowest, 5.0);
}

TEST(MapAltitudes, TheHighestIsTheFirstInPaintingOrder) {
    // Column by column from the west, each from the north down.
    const MapAltitudes altitudes =
        roomOf([](int column, int row) { return (column == 2 || row == 2) ? 50.0 : 1.0; });
    // Column 0 is read first, so its row 2 wins even though column 2 holds equal values: ties keep
    // the first.
    EXPECT_EQ(altitudes.figures({0, 4, 0, 3}).highestAt, (MapPixel{0, 2}));
    EXPECT_EQ(altitudes.figures({1, 4, 0, 2}).highestAt, (MapPixel{2, 0}));
}

TEST(MapAltitudes, AllSeaAndEmptyBlocksHaveNoHighestNorLowest) {
    const MapAltitudes altitudes = roomOf([](int, int) { return -1.0; });
    const AltitudeFigures sea = altitudes.figures({0, 4, 0, 3});
    EXPECT_FALSE(sea.highest);
    EXPECT_FALSE(sea.lowest);
    EXPECT_DOUBLE_EQ(sea.seaShare(), 1.0);
    // An empty block gives a share of 0 rather than a division by zero.
    const AltitudeFigures none = altitudes.figures({2, 2, 0, 3});
    EXPECT_EQ(none.pixels, 0u);
    EXPECT_DOUBLE_EQ(none.seaShare(), 0.0);
    // A block reaching past the room counts only the pixels in it.
    EXPECT_EQ(altitudes.figures({-5, 10, 1, 10}).pixels, 8u);
}

TEST(MapAltitudes, ThirdOfABlockSplitsItAsTheMapIsSplitIntoCells) {
    const MapPixelBlock block{115, 230, 0, 147};  // 115 columns, 147 rows
    const struct {
        MapPixel pixel;
        MapCell third;
    } cases[] = {
        {{115, 0}, {0, 0}},   {{152, 48}, {0, 0}}, {{153, 49}, {0, 1}}, {{154, 49}, {1, 1}},
        {{229, 146}, {2, 2}}, {{191, 97}, {1, 1}}, {{192, 98}, {2, 2}}, {{172, 146}, {1, 2}},
    };
    // The expected thirds agree with the offset into the block times 3, divided by the block's
    // size and truncated: column 153 is offset 38, and 114 / 115 gives third 0; column 154 gives
    // 117 / 115, third 1; row 49 gives 147 / 147, third 1.
    for (const auto& c : cases)
        EXPECT_EQ(thirdOfBlock(block, c.pixel), c.third)
            << "pixel " << c.pixel.column << "," << c.pixel.row;
}
