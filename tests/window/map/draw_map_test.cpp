// Painting the map: one lookup per pixel in column order, the colour table,
// the busy cursor while it paints.
#include <QCursor>

#include "tests/window/map/map_window_fixture.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"

namespace {

struct ColourCase {
    double altitude;
    QRgb colour;
};

// Green falls by one step per 16 units with halves to even; no data, and
// anything from 4000 on, is blue.
const ColourCase kColourCases[] = {
    {0, Green(255)},    {8, Green(254)},    {16, Green(254)},    {24, Green(254)},
    {40, Green(252)},   {1000, Green(192)}, {3992, Green(6)},    {3999, Green(5)},
    {4000, kBluePixel}, {-1, kBluePixel},   {65534, kBluePixel}, {3984, Green(6)},
};
constexpr int kCaseCount = sizeof(kColourCases) / sizeof(kColourCases[0]);

// With the identity view, map column c shows grid column c.
double altitudeByColumn(double /*row*/, double column) {
    const int c = static_cast<int>(column);
    return c < kCaseCount ? kColourCases[c].altitude : 0;
}

TEST_F(MapWindowTest, PaintsEachAltitudeInItsColour) {
    setIdentityView();
    answerWith(altitudeByColumn);
    window->DrawMap();
    for (int c = 0; c < kCaseCount; ++c) {
        SCOPED_TRACE(testing::Message() << "altitude " << kColourCases[c].altitude);
        for (int y : {0, 1, 220, 440})
            EXPECT_EQ(mapPixel(c, y), kColourCases[c].colour) << "row " << y;
    }
}

TEST_F(MapWindowTest, PaintsEverythingBlueWhenNoCellHasData) {
    answerWith([](double, double) { return -1.0; });
    window->DrawMap();
    const QImage& picture = window->Map->picture();
    ASSERT_EQ(picture.size(), QSize(345, 441));
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            ASSERT_EQ(mapPixel(x, y), kBluePixel) << x << "," << y;
}

// Both bounds are inclusive: 346 × 442 lookups, row first in each call,
// column by column from the left, each column from the top down.
TEST_F(MapWindowTest, LooksUpEveryPixelColumnByColumn) {
    window->DrawMap();
    const std::vector<Lookup> calls = lookups();
    ASSERT_EQ(calls.size(), 346u * 442u);
    auto expectCell = [&](size_t index, double row, double column) {
        EXPECT_EQ(calls[index].row, row) << "lookup " << index;
        EXPECT_EQ(calls[index].column, column) << "lookup " << index;
    };
    expectCell(0, 0, 0);
    expectCell(1, 3, 0);
    expectCell(2, 7, 0);
    expectCell(441, 1760, 0);
    expectCell(442, 0, 3);
    expectCell(442 + 220, 878, 3);
    expectCell(100 * 442 + 440, 1756, 394);
    expectCell(calls.size() - 1, 1760, 1360);
    for (size_t i = 0; i < calls.size(); ++i) {
        const double px = static_cast<double>(i / 442), py = static_cast<double>(i % 442);
        ASSERT_EQ(calls[i].row, window->ViewRow(py)) << "lookup " << i;
        ASSERT_EQ(calls[i].column, window->ViewColumn(px)) << "lookup " << i;
    }
}

// The pointer over the map is the hourglass while the lookups run, and the
// normal pointer afterwards.
Conrtol* windowBeingPainted = nullptr;
Qt::CursorShape cursorDuringLookup = Qt::ArrowCursor;
bool cursorSetDuringLookup = false;

TEST_F(MapWindowTest, ShowsTheBusyCursorWhilePainting) {
    windowBeingPainted = window.get();
    answerWith([](double, double) {
        cursorDuringLookup = windowBeingPainted->Map->cursor().shape();
        cursorSetDuringLookup = windowBeingPainted->Map->testAttribute(Qt::WA_SetCursor);
        return 0.0;
    });
    window->DrawMap();
    EXPECT_EQ(cursorDuringLookup, Qt::WaitCursor);
    EXPECT_TRUE(cursorSetDuringLookup);
    EXPECT_FALSE(window->Map->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(window->Map->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MapWindowTest, LeavesTheLineShapesAlone) {
    window->CrossLine->setEnds(1, 2, 3, 4);
    window->CrossLine->setShown(true);
    window->TargetLine->setShown(false);
    window->DrawMap();
    EXPECT_TRUE(window->CrossLine->shown());
    EXPECT_FALSE(window->TargetLine->shown());
    EXPECT_EQ(window->CrossLine->X1, 1);
    EXPECT_EQ(window->CrossLine->Y2, 4);
}

// A mirrored view paints the grid mirrored: the picture of the backward view
// is the forward picture flipped left to right.
TEST_F(MapWindowTest, PaintsABackwardViewMirrored) {
    answerWith([](double row, double column) { return column * 7 + row; });
    setView(0, 0, 345, 441);  // pixel column p shows column p
    window->DrawMap();
    const QImage forward = window->Map->picture().copy();
    setView(345, 0, 0, 441);  // pixel column p shows column 345 - p
    window->DrawMap();
    const QImage& backward = window->Map->picture();
    EXPECT_NE(forward.pixel(1, 0), forward.pixel(344, 0));
    for (int x = 1; x < 345; ++x)
        for (int y : {0, 100, 440})
            ASSERT_EQ(backward.pixel(x, y), forward.pixel(345 - x, y)) << x << "," << y;
}

}  // namespace
