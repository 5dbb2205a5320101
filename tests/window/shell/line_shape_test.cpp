// A line shape shows over its box's picture and never alters it.
#include "window/toolkit/line_shape.h"

#include <QTest>
#include <gtest/gtest.h>

#include "window/toolkit/picture_box.h"

namespace {

constexpr QRgb kGround = 0xFF00FF00;  // green

// A 100 x 60 pixel box with a green picture and one line shape over it.
class LineShapeTest : public testing::Test {
protected:
    void SetUp() override {
        parent.resize(200, 100);
        box = new toolkit::PictureBox(&parent);
        box->place(0, 0, 1500, 900);
        box->setBackColor(0x0000FF00);
        line = new toolkit::LineShape(box);
        line->setEnds(0, 450, 1500, 450);  // across pixel row 30
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    QImage shown() { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    bool pictureIsGround() const {
        const QImage& picture = box->picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != kGround)
                    return false;
        return true;
    }

    QWidget parent;
    toolkit::PictureBox* box = nullptr;
    toolkit::LineShape* line = nullptr;
};

TEST_F(LineShapeTest, ShowsOverThePictureWithoutDrawingIntoIt) {
    line->setShown(true);
    const QImage image = shown();
    EXPECT_EQ(image.pixel(50, 30), 0xFF000000);  // the line, black
    EXPECT_EQ(image.pixel(50, 20), kGround);     // the picture around it
    EXPECT_TRUE(pictureIsGround());
}

TEST_F(LineShapeTest, HiddenLineShowsNothing) {
    line->setShown(false);
    EXPECT_FALSE(line->shown());
    EXPECT_EQ(shown().pixel(50, 30), kGround);
    line->setShown(true);
    EXPECT_TRUE(line->shown());
}

TEST_F(LineShapeTest, EndpointsMoveTheLine) {
    line->setShown(true);
    line->setX1(300);
    line->setY1(0);
    line->setX2(300);
    line->setY2(900);  // down pixel column 20
    EXPECT_EQ(line->X1, 300.0f);
    EXPECT_EQ(line->Y2, 900.0f);
    const QImage image = shown();
    EXPECT_EQ(image.pixel(20, 45), 0xFF000000);
    EXPECT_EQ(image.pixel(50, 30), kGround);
    EXPECT_TRUE(pictureIsGround());
}

// Drawing on the box under a shown line keeps the line and the drawing apart.
TEST_F(LineShapeTest, DrawingUnderTheLineStaysInThePicture) {
    line->setShown(true);
    box->drawLine(0, 450, 1500, 450, 0x000000FF);
    box->clear();
    EXPECT_TRUE(pictureIsGround());
    EXPECT_EQ(shown().pixel(50, 30), 0xFF000000);
}

TEST_F(LineShapeTest, MouseGoesThroughToTheBox) {
    int presses = 0;
    box->onPress = [&](int, int, float, float) { ++presses; };
    line->setShown(true);
    // Through the window, so the toolkit picks the widget under the pointer.
    QTest::mousePress(parent.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(&parent, QPoint(50, 30)));
    QTest::mouseRelease(parent.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        box->mapTo(&parent, QPoint(50, 30)));
    EXPECT_EQ(presses, 1);
}

TEST_F(LineShapeTest, FollowsTheBoxSize) {
    box->setOuterWidth(3000);
    EXPECT_EQ(line->geometry(), QRect(0, 0, 200, 60));
}

}  // namespace
