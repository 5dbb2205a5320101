// A polyline shape shows over its box's picture through all its points and
// never alters the picture.
#include "window/toolkit/polyline_shape.h"

#include <QTest>
#include <gtest/gtest.h>

#include "window/toolkit/picture_box.h"

namespace {

constexpr QRgb kGround = 0xFF00FF00;  // green
constexpr QRgb kLine = 0xFF000000;    // black

// A 100 x 60 pixel box with a green picture and a polyline over it.
class PolylineShapeTest : public testing::Test {
protected:
    void SetUp() override {
        parent.resize(200, 100);
        box = new toolkit::PictureBox(&parent);
        box->place(0, 0, 1500, 900);
        box->setBackColor(0x0000FF00);
        line = new toolkit::PolylineShape(box);
        // Pixel (10, 10) right to (50, 10), down to (50, 40), then far beyond the box.
        line->setPoints({{150, 150}, {750, 150}, {750, 600}, {30000, 600}});
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    QImage shown() { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget parent;
    toolkit::PictureBox* box = nullptr;
    toolkit::PolylineShape* line = nullptr;
};

TEST_F(PolylineShapeTest, ShowsEverySegmentOverThePictureWithoutDrawingIntoIt) {
    const QImage image = shown();
    struct Case {
        int x, y;
        QRgb colour;
    };
    const std::vector<Case> cases = {
        {30, 10, kLine},   {50, 25, kLine},   {90, 40, kLine},  // the three segments
        {30, 20, kGround}, {40, 25, kGround}, {5, 5, kGround},  // beside them
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    for (int y = 0; y < box->picture().height(); ++y)
        for (int x = 0; x < box->picture().width(); ++x)
            ASSERT_EQ(box->picture().pixel(x, y), kGround) << x << "," << y;
}

TEST_F(PolylineShapeTest, HiddenOrOfOnePointItShowsNothing) {
    line->setShown(false);
    EXPECT_FALSE(line->shown());
    EXPECT_EQ(shown().pixel(30, 10), kGround);
    line->setShown(true);
    line->setPoints({{150, 150}});
    EXPECT_EQ(shown().pixel(10, 10), kGround);
    line->addPoint({750, 150});
    EXPECT_EQ(line->points().size(), 2u);
    EXPECT_EQ(shown().pixel(30, 10), kLine);
}

}  // namespace
