// Where the notes' samples lie: on the grid and on Earth.
#include "melody/note_places.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using orolune::melody::GridPoint;
using orolune::melody::LonLat;
using orolune::melody::LonLatBox;
using orolune::melody::View;

// Sample s of xDotWidth lies at the fraction s / xDotWidth along the view's diagonal. For example,
// 69 / 345 = 0.2 gives 0.2 × 1360 = 272 and 0.2 × 1760 = 352. In the mirrored case, 400 + 100 /
// 300 × (100 − 400) = 300 and 500 − 100 = 400.
TEST(NotePlaces, SamplesLieOnTheViewsDiagonal) {
    struct Case {
        View view;
        double xDotWidth;
        double sample;
        GridPoint expected;
    };
    const std::vector<Case> cases = {
        {View{0, 0, 1360, 1760}, 345, 0, {0, 0}},
        {View{0, 0, 1360, 1760}, 345, 345, {1360, 1760}},
        {View{0, 0, 1360, 1760}, 345, 69, {272, 352}},
        {View{100, 200, 400, 500}, 300, 150, {250, 350}},
        // Mirrored: the end lies before the beginning.
        {View{400, 500, 100, 200}, 300, 100, {300, 400}},
    };
    for (const Case& c : cases) {
        const GridPoint p = orolune::melody::samplePoint(c.view, c.xDotWidth, c.sample);
        EXPECT_DOUBLE_EQ(p.column, c.expected.column) << c.sample;
        EXPECT_DOUBLE_EQ(p.row, c.expected.row) << c.sample;
    }
}

// Note k takes sample k × width / 16, halves to even: 345 / 16 = 21.5625
// gives 22, 3 × 345 / 16 = 64.6875 gives 65, 8 × 345 / 16 = 172.5 gives 172.
TEST(NotePlaces, NotesTakeTheirSamples) {
    // A view 345 wide over 345 pixels puts each sample on its own column, and 690 high doubles it
    // for the row, so one sample value checks both axes.
    const View view{0, 0, 345, 690};
    struct Case {
        int note;
        double sample;
    };
    // Note 15: 15 × 345 / 16 = 323.4375, which gives 323.
    for (const Case c : {Case{0, 0}, Case{1, 22}, Case{3, 65}, Case{8, 172}, Case{15, 323}}) {
        const GridPoint p = orolune::melody::notePoint(view, 345, c.note);
        EXPECT_DOUBLE_EQ(p.column, c.sample) << c.note;
        EXPECT_DOUBLE_EQ(p.row, 2 * c.sample) << c.note;
    }
}

// A grid 136° wide and 176° high: one degree is 10 columns and 10 rows.
TEST(NotePlaces, PointsOnEarthFollowTheGridsBox) {
    // Row 0 is the north edge (116°) and latitude falls as rows grow. Point (15, 25) gives 100 +
    // 1.5 = 101.5 and 116 − 2.5 = 113.5. Points off the grid, such as (−10, 1770), are converted
    // unclamped to 99 and −61.
    const LonLatBox grid{100, -60, 236, 116};
    struct Case {
        GridPoint point;
        LonLat expected;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {100, 116}},
        {{1360, 1760}, {236, -60}},
        {{15, 25}, {101.5, 113.5}},
        {{-10, 1770}, {99, -61}},
    };
    for (const Case& c : cases) {
        const LonLat p = orolune::melody::pointOnEarth(c.point, grid);
        EXPECT_NEAR(p.lon, c.expected.lon, 1e-9);
        EXPECT_NEAR(p.lat, c.expected.lat, 1e-9);
    }
}

TEST(NotePlaces, ACellStandsAtItsCentre) {
    const LonLatBox grid{100, -60, 236, 116};
    // The centre is half a cell further than the cell's corner: 15.5 columns gives 101.55, and
    // 25.5 rows gives 116 − 2.55 = 113.45.
    const LonLat centre = orolune::melody::cellCentreOnEarth(GridPoint{15, 25}, grid);
    EXPECT_NEAR(centre.lon, 101.55, 1e-9);
    EXPECT_NEAR(centre.lat, 113.45, 1e-9);
}

}  // namespace
