// The staff: five lines and sixteen note heads at rounded twip positions.
#include <array>
#include <climits>
#include <optional>

#include "tests/window/map/map_window_fixture.h"
#include "window/shell/staff_geometry.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips.h"

namespace {

// Head centres across the standard width of 5175 twips; the ties 287.5,
// 862.5, … take the even neighbour.
TEST(StaffGeometry, HeadsSpreadAcrossTheWidth) {
    const std::array<int, 16> expected = {288,  575,  862,  1150, 1438, 1725, 2012, 2300,
                                          2588, 2875, 3162, 3450, 3738, 4025, 4312, 4600};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(headCentreX(k, 5175), expected[k]) << "head " << k;
}

struct HeightCase {
    int degree;
    float tppy;
    std::optional<int16_t> centre;
};

class HeadHeight : public testing::TestWithParam<HeightCase> {};

// Row 70 − 5 × degree, in twips; beyond the 16-bit range there is no place.
TEST_P(HeadHeight, FollowsTheDegree) {
    EXPECT_EQ(headCentreY(GetParam().degree, GetParam().tppy), GetParam().centre)
        << "degree " << GetParam().degree << " at " << GetParam().tppy;
}
INSTANTIATE_TEST_SUITE_P(
    Degrees, HeadHeight,
    testing::Values(HeightCase{0, 15, 1050}, HeightCase{1, 15, 975}, HeightCase{2, 15, 900},
                    HeightCase{8, 15, 450}, HeightCase{-1, 15, 1125}, HeightCase{-16, 15, 2250},
                    HeightCase{-422, 15, 32700}, HeightCase{-423, 15, std::nullopt},
                    HeightCase{SHRT_MIN, 15, std::nullopt}, HeightCase{SHRT_MAX, 15, std::nullopt},
                    HeightCase{451, 15, std::nullopt}, HeightCase{450, 15, -32700},
                    HeightCase{1, 7.5f, 488},    // 487.5 goes to the even neighbour
                    HeightCase{3, 7.5f, 412}));  // 412.5 likewise

TEST(StaffGeometry, LinesLieOnRowsTwentyToSixty) {
    const std::array<double, 5> expected = {300, 450, 600, 750, 900};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(staffLineY(j, 15), expected[j]) << "line " << j;
}

class StaffTest : public MapWindowTest {
protected:
    bool black(int x, int y) const { return staffPixel(x, y) == kBlackPixel; }

    // The middle of the black pixels near (cx, cy), leaving out the staff's
    // line rows, which run through many heads.
    QPointF headMiddle(int cx, int cy) const {
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        const QImage& picture = window->Staff->picture();
        for (int y = cy - 8; y <= cy + 8; ++y) {
            if (y < 0 || y >= picture.height() || (y % 10 == 0 && y >= 20 && y <= 60))
                continue;
            for (int x = cx - 8; x <= cx + 8; ++x) {
                if (x < 0 || x >= picture.width() || !black(x, y))
                    continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        if (minX > maxX)
            return QPointF(-1000, -1000);
        return QPointF((minX + maxX) / 2.0, (minY + maxY) / 2.0);
    }
};

TEST_F(StaffTest, DrawsFiveLinesAcrossTheBox) {
    window->noteDegree.fill(-100);  // every head below the box
    window->DrawStaff();
    const QImage& picture = window->Staff->picture();
    ASSERT_EQ(picture.size(), QSize(345, 105));
    for (int y = 0; y < picture.height(); ++y) {
        const bool line = y >= 20 && y <= 60 && y % 10 == 0;
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(staffPixel(x, y), line ? kBlackPixel : kWhitePixel) << x << "," << y;
    }
}

// Heads of degree 0 (row 70, below the staff) and 8 (row 30), alternating,
// each an outline of radius 5 pixels around its centre.
TEST_F(StaffTest, DrawsEachHeadAtItsDegree) {
    for (int k = 0; k < 16; ++k)
        window->noteDegree[k] = static_cast<int16_t>(k % 2 ? 8 : 0);
    window->DrawStaff();
    const std::array<int, 16> centreTwips = {288,  575,  862,  1150, 1438, 1725, 2012, 2300,
                                             2588, 2875, 3162, 3450, 3738, 4025, 4312, 4600};
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(testing::Message() << "head " << k);
        const int cx = centreTwips[k] / 15;
        const int cy = k % 2 ? 30 : 70;
        const QPointF middle = headMiddle(cx, cy);
        EXPECT_NEAR(middle.x(), cx, 0.5);
        EXPECT_NEAR(middle.y(), cy, 0.5);
        EXPECT_TRUE(black(cx, cy - 5)) << "top of the outline";
        EXPECT_TRUE(black(cx, cy + 5)) << "bottom of the outline";
        EXPECT_FALSE(black(cx, cy + (k % 2 ? 2 : 0))) << "inside is not filled";
    }
}

// Heads that leave the 16-bit range are left out, and the rest are drawn.
TEST_F(StaffTest, LeavesOutHeadsBeyondTheRange) {
    window->noteDegree.fill(4);  // row 50, on the second line
    window->noteDegree[0] = SHRT_MIN;
    window->noteDegree[1] = SHRT_MAX;
    window->noteDegree[2] = -423;
    window->DrawStaff();
    const QPointF fourth = headMiddle(1150 / 15, 50);
    EXPECT_NEAR(fourth.x(), 1150 / 15, 0.5);
    EXPECT_NEAR(fourth.y(), 50, 0.5);
    for (int cx : {288 / 15, 575 / 15, 862 / 15})
        EXPECT_EQ(headMiddle(cx, 50), QPointF(-1000, -1000)) << "no head near column " << cx;
}

// Every staff is painted on a cleared box.
TEST_F(StaffTest, ClearsTheBoxFirst) {
    window->noteDegree.fill(0);
    window->DrawStaff();
    window->noteDegree.fill(8);
    window->DrawStaff();
    EXPECT_FALSE(black(288 / 15, 75)) << "the old head at row 70 is gone";
    EXPECT_TRUE(black(288 / 15, 35));
}

}  // namespace
