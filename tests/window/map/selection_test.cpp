// Choosing a view by dragging on the map: the press fixes the top-left
// corner, the release the bottom-right one, both mapped through the view on
// the screen; the reset returns to the whole grid.
#include <QImage>
#include <QTest>

#include "tests/window/map/selection_fixture.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"

namespace {

// Press at pixel (69, 50), release at pixel (138, 100) of the whole grid.
TEST_F(SelectionTest, ZoomsToTheDraggedRegion) {
    drag(1035, 750, 2070, 1500);
    expectView(272, 88000.0 / 441, 544, 176000.0 / 441);
    EXPECT_DOUBLE_EQ(window->svxBegin, 0);
    EXPECT_DOUBLE_EQ(window->svyBegin, 0);

    // The map was painted from the new view: columns 272 to 544, rows 200 to 399.
    const std::vector<Lookup> calls = lookups();
    ASSERT_GE(calls.size(), 346u * 442u);
    EXPECT_EQ(calls[0].row, 200);
    EXPECT_EQ(calls[0].column, 272);
    EXPECT_EQ(calls[172 * 442].column, 407);
    EXPECT_EQ(calls[173 * 442].column, 408);
    EXPECT_EQ(calls[346 * 442 - 1].row, 399);
    EXPECT_EQ(calls[346 * 442 - 1].column, 544);
}

TEST_F(SelectionTest, ShowsTheDiagonalAfterTheRelease) {
    drag(1035, 750, 2070, 1500);
    EXPECT_FALSE(window->TargetLine->shown());
    EXPECT_TRUE(window->CrossLine->shown());
    EXPECT_EQ(window->CrossLine->X1, 0);
    EXPECT_EQ(window->CrossLine->Y1, 0);
    EXPECT_EQ(window->CrossLine->X2, 5175);
    EXPECT_EQ(window->CrossLine->Y2, 6615);
    EXPECT_FALSE(window->Cross->testAttribute(Qt::WA_SetCursor)) << "busy cursor left over Cross";
    ASSERT_EQ(setNotesCalls().size(), 1u) << "one melody per selection";
}

// Dragged from bottom-right to top-left: the view runs backwards both ways.
TEST_F(SelectionTest, BackwardDragMirrorsBothWays) {
    drag(2070, 1500, 1035, 750);
    expectView(544, 176000.0 / 441, 272, 88000.0 / 441);
    EXPECT_EQ(window->ViewColumn(0), 544);
    EXPECT_EQ(window->ViewColumn(2), 543);
    EXPECT_EQ(window->ViewColumn(345), 272);
    EXPECT_EQ(window->ViewRow(0), 399);
    EXPECT_EQ(window->ViewRow(441), 200);
    EXPECT_TRUE(window->CrossLine->shown());
    EXPECT_EQ(window->CrossLine->X1, 0);
    EXPECT_EQ(window->CrossLine->Y2, 6615);
}

TEST_F(SelectionTest, DragTowardsTheLowerLeftMirrorsColumnsOnly) {
    drag(2070, 750, 1035, 1500);
    EXPECT_GT(window->xBegin, window->xEnd);
    EXPECT_LT(window->yBegin, window->yEnd);
    expectView(544, 88000.0 / 441, 272, 176000.0 / 441);
}

// Press and release at one point: a view of no size, one flat colour.
TEST_F(SelectionTest, ClickWithoutDragShowsOneCell) {
    drag(1035, 750, 1035, 750);
    EXPECT_EQ(window->xEnd, window->xBegin);
    EXPECT_EQ(window->yEnd, window->yBegin);
    const QImage& picture = window->Map->picture();
    const QRgb only = picture.pixel(0, 0);
    EXPECT_EQ(mapPixel(0, 0), Green(141)) << "cell (200, 272) at altitude 1824";
    for (int x = 0; x < picture.width(); x += 7)
        for (int y = 0; y < picture.height(); y += 5)
            ASSERT_EQ(picture.pixel(x, y), only) << x << "," << y;
    for (const Lookup& call : lookups()) {
        ASSERT_EQ(call.row, 200);
        ASSERT_EQ(call.column, 272);
    }
}

// A sideways drag gives a view of no height: vertical stripes.
TEST_F(SelectionTest, SidewaysDragPaintsVerticalStripes) {
    drag(1035, 750, 2070, 750);
    const QImage& picture = window->Map->picture();
    EXPECT_NE(picture.pixel(0, 0), picture.pixel(2, 0));  // columns 272 and 273
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 1; y < picture.height(); ++y)
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(x, 0));
}

// An up-and-down drag gives a view of no width: horizontal stripes.
TEST_F(SelectionTest, UpAndDownDragPaintsHorizontalStripes) {
    drag(1035, 750, 1035, 1500);
    const QImage& picture = window->Map->picture();
    EXPECT_NE(picture.pixel(0, 0), picture.pixel(0, 3));  // rows 200 and 201
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 1; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(0, y));
}

// The second selection is mapped through the view the first produced; the
// reset returns to the whole grid from there.
TEST_F(SelectionTest, SelectionsCompose) {
    drag(1035, 750, 2070, 1500);
    drag(1035, 750, 2070, 1500);
    const double yBegin1 = 88000.0 / 441, yEnd1 = 176000.0 / 441;
    expectView(272 + 69 * 272.0 / 345, yBegin1 + 50 * (yEnd1 - yBegin1) / 441,
               272 + 138 * 272.0 / 345, yBegin1 + 100 * (yEnd1 - yBegin1) / 441);
    EXPECT_DOUBLE_EQ(window->xBegin, 326.4);
    EXPECT_DOUBLE_EQ(window->xEnd, 380.8);
    EXPECT_DOUBLE_EQ(window->svxBegin, 272);
    window->resizeClick();
    expectView(0, 0, 1360, 1760);
}

// A release beyond the box's right and bottom edges reaches past the old
// view; one left of and above it turns the view backwards, into negative
// columns and rows.
TEST_F(SelectionTest, ReleaseOutsideTheBoxReachesBeyondTheOldView) {
    drag(1035, 750, 6000, 7000);
    EXPECT_DOUBLE_EQ(window->xEnd, 400 * 1360.0 / 345);
    EXPECT_DOUBLE_EQ(window->yEnd, (7000.0 / 15) * 1760 / 441);
    EXPECT_GT(window->xEnd, 1360);
    EXPECT_GT(window->yEnd, 1760);

    window->resizeClick();
    drag(1035, 750, -300, -150);
    EXPECT_DOUBLE_EQ(window->xEnd, -20 * 1360.0 / 345);
    EXPECT_DOUBLE_EQ(window->yEnd, -10 * 1760.0 / 441);
    EXPECT_LT(window->ViewColumn(345), 0);
    EXPECT_LT(window->ViewRow(441), 0);
}

// A release with no press before it maps with the saved edges of the last
// press (0 until the first).
TEST_F(SelectionTest, ReleaseWithoutPressUsesTheLastSavedEdges) {
    window->mapRelease(1, 0, 2070, 1500);
    expectView(0, 0, 544, 176000.0 / 441);
}

// A second press before the release saves the already moved corner.
TEST_F(SelectionTest, SecondPressMapsThroughTheHalfMovedView) {
    window->mapPress(1, 0, 1035, 750);
    window->mapPress(2, 0, 2070, 1500);
    EXPECT_DOUBLE_EQ(window->svxBegin, 272);
    EXPECT_DOUBLE_EQ(window->svyBegin, 88000.0 / 441);
    EXPECT_DOUBLE_EQ(window->xBegin, 138 * (1360 - 272) / 345.0 + 272);
    EXPECT_DOUBLE_EQ(window->yBegin, 100 * (1760 - 88000.0 / 441) / 441 + 88000.0 / 441);
}

// The press paints nothing and moves the rubber band's start; moves, with or
// without a button, move only its end.
TEST_F(SelectionTest, RubberBandFollowsThePointer) {
    window->CrossLine->setShown(true);
    window->mapMove(0, 0, 300, 450);
    EXPECT_FALSE(window->TargetLine->shown());
    EXPECT_EQ(window->TargetLine->X2, 300);
    EXPECT_EQ(window->TargetLine->Y2, 450);

    window->mapPress(1, 0, 1035, 750);
    EXPECT_TRUE(window->TargetLine->shown());
    EXPECT_FALSE(window->CrossLine->shown());
    EXPECT_EQ(window->TargetLine->X1, 1035);
    EXPECT_EQ(window->TargetLine->Y1, 750);
    EXPECT_EQ(window->TargetLine->X2, 300);
    EXPECT_EQ(window->TargetLine->Y2, 450);
    EXPECT_TRUE(lookups().empty()) << "the press paints nothing";
    EXPECT_DOUBLE_EQ(window->xEnd, 1360) << "the press leaves the far corner";

    window->mapMove(1, 0, 1800, 1200);
    EXPECT_EQ(window->TargetLine->X1, 1035);
    EXPECT_EQ(window->TargetLine->X2, 1800);
    EXPECT_EQ(window->TargetLine->Y2, 1200);
}

// A selection that would carry the view beyond the range in which the
// mapping is exact is refused: the view, the map and the melody stay.
struct FarCase {
    const char* what;
    double xBegin, yBegin, xEnd, yEnd;
    float releaseX, releaseY;
};

class FarSelection : public SelectionTest, public testing::WithParamInterface<FarCase> {};

TEST_P(FarSelection, IsRefused) {
    const FarCase& c = GetParam();
    setView(c.xBegin, c.yBegin, c.xEnd, c.yEnd);
    window->DrawMap();
    const QImage before = window->Map->picture().copy();
    window->mapPress(1, 0, 0, 0);
    forgetCalls();
    window->mapRelease(1, 0, c.releaseX, c.releaseY);
    expectView(c.xBegin, c.yBegin, c.xEnd, c.yEnd);
    EXPECT_TRUE(lookups().empty());
    EXPECT_TRUE(setNotesCalls().empty());
    EXPECT_EQ(window->Map->picture(), before);
    EXPECT_FALSE(window->TargetLine->shown());
}

INSTANTIATE_TEST_SUITE_P(
    Views, FarSelection,
    testing::Values(FarCase{"too wide", 0, 0, 6000000, 1760, 10350, 6615},
                    FarCase{"too tall", 0, 0, 1360, 4000000, 5175, 13230},
                    FarCase{"too wide backwards", 0, 0, 6000000, 1760, -10350, 6615},
                    FarCase{"past the last column", 2147480000, 0, 2147481000, 1760, 20000, 6615}),
    [](const testing::TestParamInfo<FarCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

// Just inside the range the same selection goes through.
TEST_F(SelectionTest, WideViewInsideTheRangeIsAccepted) {
    setView(0, 0, 6000000, 4000000);
    drag(0, 0, 5175, 6615);
    expectView(0, 0, 6000000, 4000000);
    EXPECT_EQ(lookups().size(), 346u * 442u + 346u);
    EXPECT_EQ(window->ViewColumn(345), 6000000);
    EXPECT_EQ(window->ViewRow(441), 4000000);
}

// A press far outside the box (a second button, pressed while the pointer
// is held outside) does not move the corner beyond the range either.
TEST_F(SelectionTest, FarPressDoesNotMoveTheCorner) {
    setView(5, 0, 6000005, 1760);
    window->mapPress(1, 0, 1e9f, 0);
    EXPECT_DOUBLE_EQ(window->xBegin, 5);
    EXPECT_DOUBLE_EQ(window->svxBegin, 5);
    EXPECT_TRUE(window->TargetLine->shown());
}

// The reset: whole grid, empty profile, map and staff painted again, the
// diagonal hidden; the melody and the rubber band are not touched.
TEST_F(SelectionTest, ResetReturnsToTheWholeGrid) {
    drag(1035, 750, 2070, 1500);
    const auto melody = window->noteDegree;
    const double savedX = window->svxBegin, savedY = window->svyBegin;
    const float bandX1 = window->TargetLine->X1;
    window->DrawStaff();
    const QImage staff = window->Staff->picture().copy();
    window->Staff->clear();
    forgetCalls();

    window->resizeClick();

    expectView(0, 0, 1360, 1760);
    EXPECT_FALSE(window->CrossLine->shown());
    EXPECT_EQ(window->noteDegree, melody);
    EXPECT_TRUE(setNotesCalls().empty()) << "the melody goes on";
    EXPECT_EQ(window->svxBegin, savedX);
    EXPECT_EQ(window->svyBegin, savedY);
    EXPECT_EQ(window->TargetLine->X1, bandX1);
    EXPECT_EQ(window->Staff->picture(), staff) << "staff painted again with the same notes";
    const QImage& cross = window->Cross->picture();
    for (int x = 0; x < cross.width(); ++x)
        for (int y = 0; y < cross.height(); ++y)
            ASSERT_EQ(crossPixel(x, y), kBluePixel) << x << "," << y;
    const std::vector<Lookup> calls = lookups();
    ASSERT_EQ(calls.size(), 346u * 442u) << "the map only, no profile";
    EXPECT_EQ(calls.back().row, 1760);
    EXPECT_EQ(calls.back().column, 1360);
}

// The same drag by the mouse, through the box's own events.
TEST_F(SelectionTest, MouseDragOnTheMapSelects) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::mousePress(window->Map, Qt::LeftButton, Qt::NoModifier, QPoint(69, 50));
    EXPECT_TRUE(window->TargetLine->shown());
    EXPECT_EQ(window->TargetLine->X1, 1035);
    EXPECT_EQ(window->TargetLine->Y1, 750);
    QTest::mouseMove(window->Map, QPoint(100, 80));
    EXPECT_EQ(window->TargetLine->X2, 1500);
    EXPECT_EQ(window->TargetLine->Y2, 1200);
    QTest::mouseRelease(window->Map, Qt::LeftButton, Qt::NoModifier, QPoint(138, 100));
    expectView(272, 88000.0 / 441, 544, 176000.0 / 441);
    EXPECT_TRUE(window->CrossLine->shown());
    EXPECT_FALSE(window->TargetLine->shown());
}

// A click on the reset button by the mouse.
TEST_F(SelectionTest, ResizeButtonResets) {
    drag(1035, 750, 2070, 1500);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(window->Resize, Qt::LeftButton);
    expectView(0, 0, 1360, 1760);
}

}  // namespace
