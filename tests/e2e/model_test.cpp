// The harness's own prediction of the window: mapping, colours, drag,
// profile and melody, checked against worked examples of the program's rules,
// and the crafted scenario checked for being decisive.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

#include "tests/e2e/scenario.h"

namespace e2e {
namespace {

// One expected mapping: a pixel coordinate and the grid cell it should land in.
struct PixelToCell {
    int pixel, cell;
};

TEST(ViewMapping, WholeGridColumns) {
    // With the whole-grid view, pixel 1 expects column 3, pixel 344 expects 1356, and the last
    // pixel, 345, expects 1360.
    for (const auto& [p, column] :
         {PixelToCell{0, 0}, {1, 3}, {2, 7}, {100, 394}, {344, 1356}, {345, 1360}})
        EXPECT_EQ(viewColumn(View{}, MapSize{}, p), column) << "pixel column " << p;
}

TEST(ViewMapping, WholeGridRows) {
    // Rows work the same way: pixel rows 0 to 441 are expected to span rows 0 to 1760.
    for (const auto& [q, row] :
         {PixelToCell{0, 0}, {1, 3}, {2, 7}, {220, 878}, {440, 1756}, {441, 1760}})
        EXPECT_EQ(viewRow(View{}, MapSize{}, q), row) << "pixel row " << q;
}

TEST(ViewMapping, DragZoomsThroughTheViewOnScreen) {
    // A drag from pixel (69, 50) to (138, 100) should give a view spanning columns 272 to 544 and
    // rows about 199.5 to 399.1.
    const View v = viewAfterDrag(View{}, MapSize{}, 69, 50, 138, 100);
    EXPECT_DOUBLE_EQ(v.xBegin, 272);
    EXPECT_DOUBLE_EQ(v.xEnd, 544);
    EXPECT_NEAR(v.yBegin, 199.546, 1e-3);
    EXPECT_NEAR(v.yEnd, 399.092, 1e-3);
    for (const auto& [p, column] : {PixelToCell{0, 272}, {172, 407}, {173, 408}, {345, 544}})
        EXPECT_EQ(viewColumn(v, MapSize{}, p), column) << "pixel column " << p;
    for (const auto& [q, row] : {PixelToCell{0, 200}, {441, 399}})
        EXPECT_EQ(viewRow(v, MapSize{}, q), row) << "pixel row " << q;
}

TEST(ViewMapping, DragBackwardsMirrors) {
    // The same drag made from the far corner to the near one should mirror the mapping, so pixel 0
    // lands on column 544 and row 399.
    const View v = viewAfterDrag(View{}, MapSize{}, 138, 100, 69, 50);
    for (const auto& [p, column] : {PixelToCell{0, 544}, {2, 543}, {345, 272}})
        EXPECT_EQ(viewColumn(v, MapSize{}, p), column) << "pixel column " << p;
    for (const auto& [q, row] : {PixelToCell{0, 399}, {441, 200}})
        EXPECT_EQ(viewRow(v, MapSize{}, q), row) << "pixel row " << q;
}

TEST(MapColour, GreenFallsWithAltitudeHalvesToEven) {
    struct Case {
        double altitude;
        Rgb colour;
    };
    // Expected green falls as altitude rises: 8 and 24 both give 254, 1000 gives 192 and 3999
    // gives 5. Altitudes of 4000 and above, and negative ones, expect pure blue.
    for (const auto& c : {Case{0, {0, 255, 0}},
                          {8, {0, 254, 0}},
                          {24, {0, 254, 0}},
                          {1000, {0, 192, 0}},
                          {3992, {0, 6, 0}},
                          {3999, {0, 5, 0}},
                          {4000, {0, 0, 255}},
                          {65534, {0, 0, 255}},
                          {-1, {0, 0, 255}}}) {
        const Rgb got = mapColour(c.altitude);
        EXPECT_TRUE(got == c.colour) << "altitude " << c.altitude << " gave (" << int(got.r) << ","
                                     << int(got.g) << "," << int(got.b) << ")";
    }
}

// Remembers every cell asked for and answers with a fixed function.
class RecordingSource : public AltitudeSource {
public:
    explicit RecordingSource(double (*answer)(double, double)) : answer_(answer) {}
    double altitude(double row, double column) const override {
        // asked is mutable so that the const override can record each call.
        asked.push_back({row, column});
        return answer_(row, column);
    }
    mutable std::vector<std::pair<double, double>> asked;

private:
    double (*answer_)(double, double);
};

TEST(Profile, WholeGridDiagonalSamples) {
    RecordingSource source([](double, double column) { return column; });
    diagonalProfile(source, View{}, MapSize{});
    // The diagonal is expected to take 346 samples: the second at row 5, column 3, and the last at
    // the far corner, row 1760, column 1360.
    ASSERT_EQ(source.asked.size(), 346u);
    EXPECT_EQ(source.asked[1], (std::pair<double, double>{5, 3}));
    EXPECT_EQ(source.asked[100], (std::pair<double, double>{510, 394}));
    EXPECT_EQ(source.asked[345], (std::pair<double, double>{1760, 1360}));
}

TEST(Profile, NoteSamplesAndDegreeRounding) {
    // Altitude 100 everywhere but at the note samples, 116 at sample 323 to set the range.
    Profile p;
    // Every sample starts at 100, and sample 340 at 116 gives a range of 16 across 8 degrees.
    p.samples.assign(346, 100);
    p.samples[340] = 116;
    p.altMin = 100;
    p.altMax = 116;
    // Samples 22, 43, 172 and 323 are expected to be the ones read for entries 1, 2, 8 and 15.
    // Over the range 100 to 116, altitudes 105 and 107 give raw degrees 2.5 and 3.5.
    const std::vector<std::pair<std::size_t, double>> notes = {
        {22, 105}, {43, 107}, {172, 116}, {323, 101}};
    for (const auto& [s, alt] : notes)
        p.samples[s] = alt;
    const auto degrees = melodyDegrees(p, MapSize{});
    EXPECT_EQ(degrees[0], 0);
    EXPECT_EQ(degrees[1], 2);   // 2.5 to the even neighbour
    EXPECT_EQ(degrees[2], 4);   // 3.5 to the even neighbour
    EXPECT_EQ(degrees[8], 8);   // sample 172, not 173
    EXPECT_EQ(degrees[15], 0);  // sample 323: 0.5 goes to 0
}

// No valid sample: no bars, every note below the scale (note 120).
TEST(Profile, PathWithoutDataHasNoProfile) {
    // Every cell answers -1, which counts as no data.
    RecordingSource source([](double, double) { return -1.0; });
    const Profile p = diagonalProfile(source, View{}, MapSize{});
    for (int d : melodyDegrees(p, MapSize{}))
        EXPECT_EQ(d, -1);
    for (std::size_t i = 0; i < p.samples.size(); ++i)
        EXPECT_EQ(p.barHeight(i, 105), 0) << "sample " << i;
}

// One altitude: valid notes 0, notes without data -1, bars of no length.
TEST(Profile, FlatPathPlaysTheLowestNote) {
    // Rows below 500 answer 300 and the rest answer -1, so the first entry has data and the last
    // has none.
    RecordingSource source([](double row, double) { return row < 500 ? 300.0 : -1.0; });
    const Profile p = diagonalProfile(source, View{}, MapSize{});
    const auto degrees = melodyDegrees(p, MapSize{});
    EXPECT_EQ(degrees[0], 0);
    EXPECT_EQ(degrees[15], -1);
    EXPECT_EQ(p.barHeight(0, 105), 0);
}

TEST(Profile, DegreesToNotes) {
    // The expected notes climb a major scale from 72. Degree 9 and above, and negative degrees,
    // expect 120.
    const std::vector<std::pair<int, int>> table = {{0, 72}, {1, 74},  {2, 76},   {3, 77},
                                                    {4, 79}, {5, 81},  {6, 83},   {7, 84},
                                                    {8, 86}, {9, 120}, {-1, 120}, {-16, 120}};
    for (const auto& [degree, note] : table)
        EXPECT_EQ(degreeToMidi(degree), note) << "degree " << degree;
}

TEST(CraftedTerrain, FileLayoutIsRowMajorLittleEndian) {
    // The process id in the name keeps parallel runs from sharing the file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("e2e-terrain-" + std::to_string(::getpid()) + ".dat");
    const CraftedTerrain terrain;
    ASSERT_TRUE(terrain.write(path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    // 1760 rows by 1360 columns at two bytes each is 4,787,200 bytes.
    ASSERT_EQ(bytes.size(), 4'787'200u);
    for (const auto& [row, column] :
         {std::pair{0, 0}, {0, 1359}, {150, 300}, {1000, 1300}, {1600, 10}, {1759, 1359}}) {
        // Row-major offset, low byte first; cell (150, 300) sits at 2 × (1360 × 150 + 300) =
        // 408,600.
        const std::size_t at = 2 * (1360 * std::size_t(row) + column);
        EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, terrain.cell(row, column))
            << "cell " << row << "," << column;
    }
}

TEST(CraftedTerrain, AnswersLikeTheEngine) {
    const CraftedTerrain t;
    EXPECT_EQ(t.altitude(150, 1360),
              t.cell(151, 0));  // a column past the row reads into the next row
    // Column -1 reads back into the last column of the row before.
    EXPECT_EQ(t.altitude(150, -1), t.cell(149, 1359));
    // Rows outside 0 to 1759 answer -1.
    EXPECT_EQ(t.altitude(1760, 0), -1);
    EXPECT_EQ(t.altitude(-1, 5), -1);
    EXPECT_EQ(t.altitude(1600, 10), -1);      // no data
    EXPECT_GE(t.altitude(1600, 1000), 4000);  // painted blue too
    // Fractional coordinates are expected to read the cell at their whole parts.
    EXPECT_EQ(t.altitude(10.9, 20.9), t.cell(10, 20));
}

// The drag must give the melody the stripes were built for, and a pixel or
// two of error in where the pointer lands must not change it.
TEST(Scenario, RegionMelodyIsTheStripesAndRobust) {
    const CraftedTerrain terrain;
    // Press and release each shift by up to 2 pixels, giving 25 combinations. The release shift
    // moves x and y in opposite directions.
    for (int dPress = -2; dPress <= 2; ++dPress)
        for (int dRelease = -2; dRelease <= 2; ++dRelease) {
            const View v =
                viewAfterDrag(View{}, MapSize{}, kDrag.pressX + dPress, kDrag.pressY + dPress,
                              kDrag.releaseX + dRelease, kDrag.releaseY - dRelease);
            const Profile p = diagonalProfile(terrain, v, MapSize{});
            EXPECT_EQ(p.altMin, 1000);
            EXPECT_EQ(p.altMax, 1800);
            EXPECT_EQ(melodyDegrees(p, MapSize{}), kStripeDegrees)
                << "press shifted " << dPress << ", release " << dRelease;
        }
}

TEST(Scenario, RegionMelodyCannotBeMistakenForTheScale) {
    const Melody region = toMelody(kStripeDegrees), scale = toMelody(kStartupDegrees);
    // The judge looks for entry 1 first after the drag, so that note must never occur in the
    // scale.
    EXPECT_EQ(std::count(scale.begin(), scale.end(), region[1]), 0)
        << "entry 1 must be a note the scale never plays";
    // Neighbours are compared all the way round the loop, including entry 15 against entry 0.
    for (int k = 0; k < 16; ++k)
        EXPECT_NE(region[k], region[(k + 1) % 16]) << "entries " << k << " and next repeat";
}

TEST(Scenario, MapChangesVisiblyAfterTheDrag) {
    const CraftedTerrain terrain;
    int differing = 0, checked = 0;
    const auto before = mapExpectation(terrain, View{}, MapSize{}, 340, 436, false);
    const auto after = mapExpectation(terrain, viewAfterScenarioDrag(), MapSize{}, 340, 436, true);
    // Every fourth pixel in each direction over 340 by 436 gives 85 × 109 = 9265 points. Points
    // where either prediction is empty are left out.
    for (int y = 0; y < 436; y += 4)
        for (int x = 0; x < 340; x += 4) {
            const auto b = before(x, y), a = after(x, y);
            if (!a || !b)
                continue;
            ++checked;
            if (!(*a == *b))
                ++differing;
        }
    EXPECT_GT(checked, 3000);
    // More than half of the compared points must change colour.
    EXPECT_GT(differing, checked / 2);
}

}  // namespace
}  // namespace e2e
