// The window and the melody core agree: for a table of views, those the
// window tests drag to included, the degrees the window hands to the engine
// are the ones the core works out from the same altitudes.
#include <cmath>

#include "melody/profile.h"
#include "tests/window/map/map_window_fixture.h"

namespace {

// Hills, valleys and sea: whole altitudes 0 to 3999, no data where the sum
// falls on a "sea" stripe, outside the grid and at 4000 and above.
double hillsAndSea(double row, double column) {
    if (row < 0 || column < 0 || row >= 1760 || column >= 1360)
        return -1;
    const double a = std::fmod(std::fabs(std::sin(row * 0.013) * 2100 + column * 2.7), 4400);
    if (static_cast<int>(row + column) % 97 < 6)
        return -1;
    return std::floor(a);
}

struct Drag {
    const char* what;
    float x1, y1, x2, y2;  // twips on the map, from the whole grid
};

class MelodyAgreement : public MapWindowTest, public testing::WithParamInterface<Drag> {};

TEST_P(MelodyAgreement, WindowPlaysWhatTheCoreWorksOut) {
    answerWith(hillsAndSea);
    const Drag& d = GetParam();
    window->mapPress(1, 0, d.x1, d.y1);
    window->mapRelease(1, 0, d.x2, d.y2);
    const orolune::melody::View view = window->currentView();
    const orolune::melody::Melody made =
        orolune::melody::melodyFor(view, window->xDotWidth, hillsAndSea);

    EXPECT_EQ(window->noteDegree, made.degrees);
    const auto calls = setNotesCalls();
    ASSERT_EQ(calls.size(), 1u);
    for (int k = 0; k < orolune::melody::kNoteCount; ++k)
        EXPECT_EQ(calls[0][static_cast<std::size_t>(k)], made.degrees[static_cast<std::size_t>(k)])
            << "note " << k;
    EXPECT_EQ(window->altMin, made.profile.altMin);
    EXPECT_EQ(window->altMax, made.profile.altMax);
    ASSERT_TRUE(window->profileView.has_value());
    EXPECT_EQ(window->profileView->xEnd, view.xEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, MelodyAgreement,
    testing::Values(Drag{"down_right", 1035, 750, 2070, 1500},
                    Drag{"up_left_mirrored", 2070, 1500, 1035, 750},
                    Drag{"down_left", 2070, 750, 1035, 1500}, Drag{"point", 1035, 750, 1035, 750},
                    Drag{"sideways", 1035, 750, 2070, 750}, Drag{"up_down", 1035, 750, 1035, 1500},
                    Drag{"beyond_the_box", 1035, 750, 6000, 7000},
                    Drag{"before_the_box", 1035, 750, -300, -150},
                    Drag{"whole_box", 0, 0, 5175, 6615},
                    Drag{"fractional", 1037, 751.5f, 4011, 5003},
                    Drag{"into_the_sea", 4500, 6000, 9000, 12000}),
    [](const testing::TestParamInfo<Drag>& info) { return std::string(info.param.what); });

// The reset keeps the melody and the view that made it.
TEST_F(MapWindowTest, ResetKeepsTheMelodyAndItsView) {
    answerWith(hillsAndSea);
    window->mapPress(1, 0, 1035, 750);
    window->mapRelease(1, 0, 2070, 1500);
    const auto degrees = window->noteDegree;
    const orolune::melody::View view = window->currentView();
    window->resizeClick();
    EXPECT_EQ(window->noteDegree, degrees);
    ASSERT_TRUE(window->profileView.has_value());
    EXPECT_EQ(window->profileView->xBegin, view.xBegin);
    EXPECT_EQ(window->profileView->yEnd, view.yEnd);
}

}  // namespace
