// The picture box keeps what is drawn on it, in twips, and reports the mouse
// in twips.
#include "window/toolkit/picture_box.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "window/toolkit/twips.h"

namespace {

// Opaque white as QImage::pixel reports it, with an alpha of FF.
constexpr QRgb kWhite = 0xFFFFFFFF;

// A box of 100 x 60 pixels at pixel (10, 20) of its parent, white ground.
class PictureBoxTest : public testing::Test {
protected:
    void SetUp() override {
        parent.resize(400, 300);
        box = new toolkit::PictureBox(&parent);
        // Given in twips. At 15 twips per pixel, 150, 300, 1500 and 900 become x 10, y 20, a width
        // of 100 and a height of 60.
        box->place(150, 300, 1500, 900);
        // Colours are given as 0x00BBGGRR. White reads the same in either byte order.
        box->setBackColor(0x00FFFFFF);
    }

    // Reads the kept picture, not what is on screen, so it works before the box is shown.
    QRgb at(int x, int y) const { return box->picture().pixel(x, y); }

    // Every pixel that is not the white ground.
    std::vector<QPoint> drawnPixels() const {
        std::vector<QPoint> drawn;
        const QImage& picture = box->picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != kWhite)
                    drawn.emplace_back(x, y);
        return drawn;
    }

    QWidget parent;
    toolkit::PictureBox* box = nullptr;
};

// Asserts 96 dots per inch first, because the value of 15 depends on it: a twip is 1/1440 inch,
// and 1440 / 96 = 15.
TEST(TwipsPerPixel, IsFifteenAtNinetySixDotsPerInch) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    EXPECT_EQ(toolkit::TPPX(), 15.0f);
    EXPECT_EQ(toolkit::TPPY(), 15.0f);
}

TEST_F(PictureBoxTest, PlaceAndSizeInTwipsBecomePixels) {
    EXPECT_EQ(box->geometry(), QRect(10, 20, 100, 60));
    EXPECT_EQ(box->outerWidth(), 1500.0f);
    EXPECT_EQ(box->outerHeight(), 900.0f);
    EXPECT_EQ(box->picture().size(), QSize(100, 60));
}

// A line at 150 twips falls in pixel column 10. A width of 3000 twips becomes 200 pixels, while
// the left edge stays at 10 and the earlier drawing is kept.
TEST_F(PictureBoxTest, NewWidthKeepsLeftEdgeAndDrawing) {
    box->drawLine(150, 0, 150, 900, 0x00000000);  // pixel column 10
    box->setOuterWidth(3000);
    EXPECT_EQ(box->outerWidth(), 3000.0f);
    EXPECT_EQ(box->geometry(), QRect(10, 20, 200, 60));
    ASSERT_EQ(box->picture().size(), QSize(200, 60));
    EXPECT_EQ(at(10, 10), 0xFF000000);
    EXPECT_EQ(at(150, 10), kWhite);  // the new part shows the ground
}

// A twip position together with the pixel column and row it must land in.
struct PixelCase {
    float x, y;
    int column, row;
};

class TwipPositionTest : public PictureBoxTest, public testing::WithParamInterface<PixelCase> {};

// A twip position belongs to the pixel it falls in: a short line there marks
// that pixel alone, in the colour given as 0x00BBGGRR.
TEST_P(TwipPositionTest, LineEndLandsOnThePixelItFallsIn) {
    const PixelCase c = GetParam();
    // A line whose two ends are the same point, so it should mark a single pixel.
    box->drawLine(c.x, c.y, c.x, c.y, 0x00332211);
    const std::vector<QPoint> drawn = drawnPixels();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], QPoint(c.column, c.row));
    EXPECT_EQ(at(c.column, c.row), 0xFF112233);  // red 0x11, green 0x22, blue 0x33
}

// Positions map by dividing by 15 and rounding down. So 14.9 gives 0.99, which is pixel 0, and 15
// gives pixel 1. The pair 29, 44 gives 1.93 and 2.93, which is pixel (1, 2), and 1499, 899 gives
// the last pixel, (99, 59).
INSTANTIATE_TEST_SUITE_P(TwipPositions, TwipPositionTest,
                         testing::Values(PixelCase{0, 0, 0, 0}, PixelCase{14.9f, 14.9f, 0, 0},
                                         PixelCase{15, 0, 1, 0}, PixelCase{29, 44, 1, 2},
                                         PixelCase{750, 450, 50, 30},
                                         PixelCase{1499, 899, 99, 59}));

// The black line drawn after the colour change is erased too, because clear fills every pixel with
// the current background colour. The value 0x00FF0000 is blue, which reads back as 0xFF0000FF.
TEST_F(PictureBoxTest, ClearErasesToTheBackgroundColour) {
    box->drawLine(0, 0, 1500, 900, 0x000000FF);
    box->drawLine(30, 30, 300, 30, 0x0000FF00);
    box->setBackColor(0x00FF0000);  // blue
    box->drawLine(0, 450, 1500, 450);
    box->clear();
    const QImage& picture = box->picture();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), 0xFF0000FFu) << x << "," << y;
}

TEST_F(PictureBoxTest, LineInAGivenColourIsOnePixelWide) {
    // The colour 0x004444FF has red FF, green 44 and blue 44, so it reads back as 0xFFFF4444. A y
    // of 150 twips is row 10.
    box->drawLine(0, 150, 1500, 150, 0x004444FF);  // the profile's bar colour
    for (const QPoint& p : drawnPixels()) {
        EXPECT_EQ(p.y(), 10);
        EXPECT_EQ(at(p.x(), p.y()), 0xFFFF4444);
    }
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(at(x, 10), 0xFFFF4444) << x;
}

TEST_F(PictureBoxTest, LineWithoutColourIsBlack) {
    // With no colour given, the line at 300 twips is drawn black down pixel column 20.
    box->drawLine(300, 0, 300, 900);
    ASSERT_FALSE(drawnPixels().empty());
    for (const QPoint& p : drawnPixels()) {
        EXPECT_EQ(p.x(), 20);
        EXPECT_EQ(at(p.x(), p.y()), 0xFF000000);
    }
}

// A bar reaching millions of pixels above the box is cut to the box.
TEST_F(PictureBoxTest, LineFarBeyondTheAreaIsCutOff) {
    // The line runs down column 50, from row 60, which is just below the box, to far above it. It
    // fills exactly the box's 60 rows.
    box->drawLine(750, 900, 750, -1.0e9f, 0x00000000);
    for (int y = 0; y < 60; ++y)
        EXPECT_EQ(at(50, y), 0xFF000000) << y;
    EXPECT_EQ(drawnPixels().size(), 60u);
    box->clear();
    box->drawLine(-1.0e9f, -1.0e9f, -1.0e8f, -5.0e8f, 0x00000000);  // entirely outside
    EXPECT_TRUE(drawnPixels().empty());
}

TEST_F(PictureBoxTest, CircleIsAnOutlineAroundItsCentre) {
    box->drawCircle(750, 450, 75);  // centre pixel (50, 30), radius 5 pixels
    for (const QPoint p : {QPoint(45, 30), QPoint(55, 30), QPoint(50, 25), QPoint(50, 35)})
        EXPECT_EQ(at(p.x(), p.y()), 0xFF000000) << p.x() << "," << p.y();
    EXPECT_EQ(at(50, 30), kWhite);  // not filled
    for (const QPoint& p : drawnPixels()) {
        EXPECT_LE(std::abs(p.x() - 50), 5);
        EXPECT_LE(std::abs(p.y() - 30), 5);
    }
}

TEST_F(PictureBoxTest, CircleOutsideTheAreaDrawsNothing) {
    // These centres fall at pixel x -32768 and pixel y 32767, far outside the 100 by 60 area.
    box->drawCircle(-32768 * 15.0f, 150, 75);
    box->drawCircle(750, 32767 * 15.0f, 75);
    EXPECT_TRUE(drawnPixels().empty());
}

// What is drawn before the box is shown is there when it is shown.
TEST_F(PictureBoxTest, ShowsItsKeptPicture) {
    // At (150, 150) twips a red point lands on pixel (10, 10). A y of 600 twips is row 40, where a
    // full-width blue line is drawn. Pixel (70, 10) stays white.
    box->drawLine(150, 150, 150, 150, 0x000000FF);
    box->drawLine(0, 600, 1500, 600, 0x00FF0000);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(100, 60));
    EXPECT_EQ(shown.pixel(10, 10), 0xFFFF0000);
    EXPECT_EQ(shown.pixel(40, 40), 0xFF0000FF);
    EXPECT_EQ(shown.pixel(70, 10), kWhite);
}

TEST_F(PictureBoxTest, BusyAndDefaultCursor) {
    box->showBusyCursor();
    EXPECT_EQ(box->cursor().shape(), Qt::WaitCursor);
    box->showDefaultCursor();
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
}

// Holds the button, the modifier keys and the twip position passed to a mouse handler.
struct MouseReport {
    int button, shift;
    float x, y;
};

TEST_F(PictureBoxTest, MouseIsReportedInTwipsWithButtonAndKeys) {
    std::vector<MouseReport> presses, moves, releases;
    box->onPress = [&](int b, int s, float x, float y) { presses.push_back({b, s, x, y}); };
    box->onMove = [&](int b, int s, float x, float y) { moves.push_back({b, s, x, y}); };
    box->onRelease = [&](int b, int s, float x, float y) { releases.push_back({b, s, x, y}); };
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    // Pixel positions are multiplied by 15. So (7, 3) gives (105, 45) twips, (20, 40) gives (300,
    // 600), (99, 59) gives (1485, 885) and (0, 1) gives (0, 15).
    QTest::mousePress(box, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 3));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 40));
    QTest::mousePress(box, Qt::RightButton, Qt::ControlModifier, QPoint(99, 59));
    QTest::mouseRelease(box, Qt::RightButton, Qt::ControlModifier,
                        QPoint(0, 1));  // (0, 0) means "centre" to QTest

    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].button, static_cast<int>(Qt::LeftButton));
    EXPECT_EQ(presses[0].shift, static_cast<int>(Qt::ShiftModifier));
    EXPECT_EQ(presses[0].x, 105.0f);
    EXPECT_EQ(presses[0].y, 45.0f);
    EXPECT_EQ(presses[1].button, static_cast<int>(Qt::RightButton));
    EXPECT_EQ(presses[1].shift, static_cast<int>(Qt::ControlModifier));
    EXPECT_EQ(presses[1].x, 1485.0f);
    EXPECT_EQ(presses[1].y, 885.0f);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].button, static_cast<int>(Qt::LeftButton));
    EXPECT_EQ(releases[0].x, 300.0f);
    EXPECT_EQ(releases[0].y, 600.0f);
    EXPECT_EQ(releases[1].x, 0.0f);
    EXPECT_EQ(releases[1].y, 15.0f);

    // Moves are reported without a button held, too.
    moves.clear();
    // Pixel (30, 20) is reported as (450, 300) twips with button 0, because no button is held.
    QTest::mouseMove(box, QPoint(30, 20));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().button, 0);
    EXPECT_EQ(moves.back().x, 450.0f);
    EXPECT_EQ(moves.back().y, 300.0f);
}

// A release outside the box still reaches it, at a position beyond its size.
TEST_F(PictureBoxTest, ReleaseOutsideTheBoxReportsThatPosition) {
    std::vector<MouseReport> releases;
    box->onRelease = [&](int b, int s, float x, float y) { releases.push_back({b, s, x, y}); };
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    // The release at pixel (150, 70) lies beyond the 100 by 60 box but still reaches it after the
    // press inside, and is reported as (2250, 1050) twips.
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(150, 70));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].x, 2250.0f);
    EXPECT_EQ(releases[0].y, 1050.0f);
}

}  // namespace
