// The elevation profile along the view's diagonal and the melody drawn from
// it: where the samples lie, which of them become notes, how altitudes turn
// into degrees, and the bars in the profile box.
#include <QCursor>
#include <array>
#include <map>

#include "tests/window/map/map_window_fixture.h"
#include "window/toolkit/picture_box.h"

namespace {

// The samples that become notes 0 to 15 when the map is 345 pixels wide.
constexpr std::array<int, 16> kNoteSamples = {0,   22,  43,  65,  86,  108, 129, 151,
                                              172, 194, 216, 237, 259, 280, 302, 323};

// Altitudes by grid column, for the diagonal view in which sample i lies at
// column i, row i.
std::map<int, double> altitudeAt;
double altitudeElsewhere = 0;

double altitudeByColumn(double /*row*/, double column) {
    const auto found = altitudeAt.find(static_cast<int>(column));
    return found != altitudeAt.end() ? found->second : altitudeElsewhere;
}

class ProfileTest : public MapWindowTest {
protected:
    void SetUp() override {
        MapWindowTest::SetUp();
        setView(0, 0, 345, 345);
        answerWith(altitudeByColumn);
    }
    void TearDown() override {
        altitudeAt.clear();
        altitudeElsewhere = 0;
        MapWindowTest::TearDown();
    }
    void profile(double elsewhere, std::map<int, double> at) {
        altitudeElsewhere = elsewhere;
        altitudeAt = std::move(at);
        window->DrawProfile();
    }
    void expectDegrees(const std::array<int16_t, 16>& expected) {
        EXPECT_EQ(window->noteDegree, expected);
        const auto calls = setNotesCalls();
        ASSERT_EQ(calls.size(), 1u) << "SetNotes once per profile";
        ASSERT_EQ(calls[0].size(), 16u);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(calls[0][k], expected[k]) << "note " << k;
    }
    // Whether pixel column x of the profile box shows bar colour from row
    // `top` to the bottom, and the box's blue above it.
    void expectBar(int x, int top) {
        const int height = window->Cross->picture().height();
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(crossPixel(x, y), y >= top ? kBarPixel : kBluePixel)
                << "column " << x << " row " << y;
    }
};

// On the whole grid the diagonal runs from (0, 0) to (1360, 1760), one past
// the last column and row, one sample per map column.
TEST_F(ProfileTest, SamplesTheWholeGridDiagonal) {
    setView(0, 0, 1360, 1760);
    window->DrawProfile();
    const std::vector<Lookup> calls = lookups();
    ASSERT_EQ(calls.size(), 346u);
    auto expectSample = [&](size_t i, double column, double row) {
        EXPECT_EQ(calls[i].column, column) << "sample " << i;
        EXPECT_EQ(calls[i].row, row) << "sample " << i;
        EXPECT_EQ(window->ViewColumn(static_cast<double>(i)), column);
        EXPECT_EQ(window->DiagonalRow(static_cast<double>(i)), row);
    };
    expectSample(0, 0, 0);
    expectSample(1, 3, 5);
    expectSample(100, 394, 510);
    expectSample(345, 1360, 1760);
}

// Raising only note k's sample to the top shows which sample note k takes:
// 172.5 for note 8 goes to 172, and the last note takes 323.
class NoteSample : public ProfileTest, public testing::WithParamInterface<int> {};

TEST_P(NoteSample, IsTakenAtItsRoundedPosition) {
    const int k = GetParam();
    profile(1000, {{kNoteSamples[k], 1800}});
    std::array<int16_t, 16> expected{};
    expected[k] = 8;
    expectDegrees(expected);
}
INSTANTIATE_TEST_SUITE_P(Notes, NoteSample, testing::Range(0, 16));

// Lowest 100, highest 116: degree = (a − 100) / 16 × 8, halves to even.
TEST_F(ProfileTest, RoundsDegreesWithHalvesToEven) {
    const std::array<double, 16> altitudes = {100, 105, 107, 116, 101, 103, 104, 106,
                                              109, 111, 113, 115, 102, 110, 108, 112};
    std::map<int, double> at;
    for (int k = 0; k < 16; ++k)
        at[kNoteSamples[k]] = altitudes[k];
    profile(100, at);
    EXPECT_EQ(window->altMin, 100);
    EXPECT_EQ(window->altMax, 116);
    EXPECT_EQ(window->altRange, 16);
    expectDegrees({0, 2, 4, 8, 0, 2, 2, 3, 4, 6, 6, 8, 1, 5, 4, 6});
}

// A note sample without data (the engine's -1 or anything from 4000 on)
// falls below the scale: (-1 − 1000) / 500 × 8 = -16.016 gives -16.
TEST_F(ProfileTest, NoteWithoutDataFallsBelowTheScale) {
    profile(1000, {{1, 1500}, {22, -1}, {43, 4000}, {65, 65534}});
    EXPECT_EQ(window->altMin, 1000);
    EXPECT_EQ(window->altMax, 1500);
    EXPECT_EQ(window->altProfile[22], -1);
    EXPECT_EQ(window->altProfile[43], -1);
    expectDegrees({0, -16, -16, -16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Their bars hang below the box, out of sight; the highest reaches the top.
    expectBar(22, 105);
    expectBar(43, 105);
    expectBar(1, 0);
}

// Without any valid sample the path has no profile: no bar has length and
// every note lies below the scale (-1, note 120).
TEST_F(ProfileTest, PathWithoutDataHasNoProfile) {
    profile(-1, {{10, 4000}, {20, 65534}});
    EXPECT_EQ(window->altMax, -1);
    EXPECT_EQ(window->altMin, 4000);
    std::array<int16_t, 16> below;
    below.fill(-1);
    expectDegrees(below);
    for (int x = 0; x < 345; ++x)
        expectBar(x, 105);
}

// A path of one altitude has nothing to scale by: no bar has length, valid
// notes are 0 and notes without data -1.
TEST_F(ProfileTest, FlatPathGivesEmptyBarsAndTheLowestNote) {
    profile(500, {{22, -1}, {200, -1}});
    EXPECT_EQ(window->altRange, 0);
    expectDegrees({0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int x = 0; x < 345; ++x)
        if (x != 22 && x != 200)
            expectBar(x, 105);
}

TEST_F(ProfileTest, SingleValidSampleIsAFlatPath) {
    profile(-1, {{0, 700}});
    EXPECT_EQ(window->altMax, 700);
    EXPECT_EQ(window->altMin, 700);
    EXPECT_EQ(window->altRange, 0);
    expectDegrees({0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
}

// Bars rise from the bottom edge (1575 twips, 105 pixels) in proportion to
// the height above the lowest altitude: with 200 to 600, a sample of 400
// reaches 787.5 twips (pixel row 52), 600 the top, 200 nothing.
TEST_F(ProfileTest, BarsRiseInProportionToAltitude) {
    profile(200, {{10, 400}, {20, 600}, {30, 200}, {40, 300}});
    EXPECT_EQ(window->profHeight, 105);
    EXPECT_EQ(window->altRange, 400);
    expectBar(10, 52);
    expectBar(20, 0);
    expectBar(30, 105);
    expectBar(40, 78);  // 1575 − 100 / 400 × 1575 = 1181.25 twips, row 78
    expectBar(50, 105);
}

// The hourglass stays over the profile box: the release restores it.
TEST_F(ProfileTest, LeavesTheBusyCursorOverTheProfile) {
    profile(200, {});
    EXPECT_TRUE(window->Cross->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(window->Cross->cursor().shape(), Qt::WaitCursor);
}

// Every profile starts on a cleared box.
TEST_F(ProfileTest, ClearsTheBoxFirst) {
    profile(200, {{5, 900}});
    forgetCalls();
    profile(500, {});
    for (int x = 0; x < 345; ++x)
        expectBar(x, 105);
}

// The profile table has 65536 cells; a wider map would sample only that many.
TEST_F(ProfileTest, NeverSamplesBeyondTheProfileTable) {
    window->xDotWidth = 70000;
    profile(300, {{5, 900}});
    EXPECT_EQ(lookups().size(), 65536u);
    EXPECT_EQ(window->altMax, 900);
}

}  // namespace
