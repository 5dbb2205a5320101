// The melody core on small crafted grids: where the samples lie, how the
// path's range and the sixteen degrees come out, the bars, the table limit and
// the map's colours. Every expected value here is worked out by hand from the
// rules (halves going to the even neighbour), not taken from the code.
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

#include "melody/map_colour.h"
#include "melody/profile.h"

namespace {

using orolune::melody::Degrees;
using orolune::melody::Profile;
using orolune::melody::View;

// A grid held as a table of cells; everything else answers `elsewhere`.
// Records every lookup in order.
struct CraftedGrid {
    std::map<std::pair<int, int>, double> cells;  // (row, column) -> altitude
    double elsewhere = -1;
    std::vector<std::pair<double, double>> asked;

    orolune::melody::AltitudeLookup lookup() {
        return [this](double row, double column) {
            asked.emplace_back(row, column);
            const auto found = cells.find({static_cast<int>(row), static_cast<int>(column)});
            return found != cells.end() ? found->second : elsewhere;
        };
    }
};

// The diagonal of a 16 × 16 view on a map 16 pixels wide: sample i at
// (row i, column i), note k on sample k.
CraftedGrid diagonalGrid(const std::vector<double>& altitudes) {
    CraftedGrid grid;
    for (std::size_t i = 0; i < altitudes.size(); ++i)
        grid.cells[{static_cast<int>(i), static_cast<int>(i)}] = altitudes[i];
    return grid;
}

constexpr View kSquare16{0, 0, 16, 16};

TEST(ProfileSamples, WalkTheDiagonalOnePerPixelColumnBothEndsIncluded) {
    struct Case {
        const char* what;
        View view;
        double xDotWidth;
        std::vector<std::pair<std::size_t, std::pair<double, double>>>
            samples;  // i -> (row, column)
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"square", kSquare16, 16, {{0, {0, 0}}, {5, {5, 5}}, {16, {16, 16}}}, 17},
        // 1360 × 1760 over 345 columns: 1 × 1760 / 345 = 5.1 → row 5, 3.94 → column 3.
        {"whole grid", View{}, 345, {{1, {5, 3}}, {100, {510, 394}}, {345, {1760, 1360}}}, 346},
        // Mirrored: the columns and rows run back from the rounded beginning.
        {"mirrored", View{16, 16, 0, 0}, 16, {{0, {16, 16}}, {3, {13, 13}}, {16, {0, 0}}}, 17},
        // Beginnings are rounded on their own (2.5 → 2, 3.5 → 4); the width
        // enters unrounded: 3 × 8 = 24, 24 ÷ 4 = 6; 3 × 4.5 = 13.5 → 14, 14 ÷ 4 = 3.
        {"fractional", View{2.5, 3.5, 7, 11.5}, 4, {{0, {4, 2}}, {3, {10, 5}}, {4, {12, 6}}}, 5},
        // A view of no size asks one cell again and again.
        {"point", View{7.4, 9.6, 7.4, 9.6}, 8, {{0, {10, 7}}, {8, {10, 7}}}, 9},
    };
    for (const Case& c : cases) {
        CraftedGrid grid;
        const Profile profile = orolune::melody::sampleProfile(c.view, c.xDotWidth, grid.lookup());
        ASSERT_EQ(grid.asked.size(), c.count) << c.what;
        EXPECT_EQ(profile.samples.size(), c.count) << c.what;
        for (const auto& [i, position] : c.samples)
            EXPECT_EQ(grid.asked[i], position) << c.what << ", sample " << i;
    }
}

TEST(ProfileSamples, MapPixelsToCellsAsTheMapDoes) {
    // The whole grid on a map of 345 × 441 pixels.
    const std::vector<std::pair<double, double>> columns = {{0, 0},     {1, 3},      {2, 7},
                                                            {100, 394}, {344, 1356}, {345, 1360}};
    for (const auto& [p, column] : columns)
        EXPECT_EQ(orolune::melody::viewColumn(View{}, 345, p), column) << "pixel column " << p;
    const std::vector<std::pair<double, double>> rows = {{0, 0},     {1, 3},      {2, 7},
                                                         {220, 878}, {440, 1756}, {441, 1760}};
    for (const auto& [q, row] : rows)
        EXPECT_EQ(orolune::melody::viewRow(View{}, 441, q), row) << "pixel row " << q;
}

TEST(ProfileRange, CountsOnlyValidAltitudes) {
    // -1, 4000 and above are no data: they neither lower nor raise the range.
    CraftedGrid grid = diagonalGrid({300, -1, 4000, 65534, 120, 3999, 0.0});
    grid.elsewhere = 500;
    const Profile profile = orolune::melody::sampleProfile(kSquare16, 16, grid.lookup());
    EXPECT_EQ(profile.altMin, 0);
    EXPECT_EQ(profile.altMax, 3999);
    EXPECT_EQ(profile.altRange(), 3999);
    EXPECT_TRUE(profile.hasData());
    EXPECT_EQ(profile.samples[1], -1);
    EXPECT_EQ(profile.samples[2], -1);
    EXPECT_EQ(profile.samples[3], -1);
    EXPECT_EQ(profile.samples[5], 3999);
}

TEST(MelodyDegrees, ScaleBetweenLowestAndHighestWithHalvesToEven) {
    struct Case {
        const char* what;
        std::vector<double> altitudes;  // samples 0..16 of the square view
        Degrees expected;
    };
    const std::vector<Case> cases = {
        // 100 + 10 i over 100..260: degree k = k / 2, halves to even.
        {"rising",
         {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260},
         {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8}},
        // Range 16 from 100: 105 → 2.5 → 2, 107 → 3.5 → 4, 116 → 8; sample
        // 16 (not a note) holds the lowest.
        {"halves",
         {100, 105, 107, 116, 101, 103, 104, 106, 109, 111, 113, 115, 102, 110, 108, 112, 100},
         {0, 2, 4, 8, 0, 2, 2, 3, 4, 6, 6, 8, 1, 5, 4, 6}},
        // Only the last sample (after the last note) is high: it sets the
        // range but plays nowhere.
        {"peak after the last note",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 800},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Range 1000..1500: a note sample without data gives
        // (-1 − 1000) / 500 × 8 = -16.016 → -16.
        {"no data on a ranged path",
         {1000, -1, 1500, 4000, 1250, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
          1000, 1000},
         {0, -16, 8, -16, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // One altitude: valid notes 0, notes without data -1.
        {"flat",
         {500, -1, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, -1, 500},
         {0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
        // A single valid sample is a flat path.
        {"single valid sample",
         {-1, -1, -1, 700, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {-1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        // No valid sample at all: no profile, every note below the scale.
        {"all sea",
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        CraftedGrid grid = diagonalGrid(c.altitudes);
        const orolune::melody::Melody made =
            orolune::melody::melodyFor(kSquare16, 16, grid.lookup());
        EXPECT_EQ(made.degrees, c.expected) << c.what;
    }
}

TEST(MelodyDegrees, NotesTakeTheirRoundedSamplePositions) {
    // 345 pixels: k × 21.5625, halves to even (172.5 → 172).
    const std::vector<std::size_t> expected = {0,   22,  43,  65,  86,  108, 129, 151,
                                               172, 194, 216, 237, 259, 280, 302, 323};
    for (int k = 0; k < orolune::melody::kNoteCount; ++k)
        EXPECT_EQ(orolune::melody::noteSample(k, 345), expected[static_cast<std::size_t>(k)])
            << "note " << k;
    // Raise note 8's sample alone above a level path: only note 8 reaches 8.
    CraftedGrid grid;
    grid.elsewhere = 1000;
    for (int i = 0; i <= 345; ++i)
        grid.cells[{i, i}] = i == 172 ? 1800 : 1000;
    const Degrees degrees =
        orolune::melody::melodyFor(View{0, 0, 345, 345}, 345, grid.lookup()).degrees;
    for (int k = 0; k < orolune::melody::kNoteCount; ++k)
        EXPECT_EQ(degrees[static_cast<std::size_t>(k)], k == 8 ? 8 : 0) << "note " << k;
}

TEST(ProfileBars, RiseInProportionAndVanishWithoutARange) {
    // 200..600 in a box 105 high.
    CraftedGrid ranged = diagonalGrid({400, 600, 200, 300, -1});
    ranged.elsewhere = 200;
    const Profile profile = orolune::melody::sampleProfile(kSquare16, 16, ranged.lookup());
    const std::vector<std::pair<std::size_t, double>> bars = {
        {0, 52.5}, {1, 105}, {2, 0}, {3, 26.25}, {4, -52.7625}};
    for (const auto& [i, height] : bars)
        EXPECT_DOUBLE_EQ(profile.barHeight(i, 105), height) << "sample " << i;

    CraftedGrid flat = diagonalGrid({500, -1});
    flat.elsewhere = 500;
    const Profile flatProfile = orolune::melody::sampleProfile(kSquare16, 16, flat.lookup());
    CraftedGrid sea;
    const Profile seaProfile = orolune::melody::sampleProfile(kSquare16, 16, sea.lookup());
    EXPECT_FALSE(seaProfile.hasData());
    for (std::size_t i = 0; i <= 16; ++i) {
        EXPECT_EQ(flatProfile.barHeight(i, 105), 0) << "flat, sample " << i;
        EXPECT_EQ(seaProfile.barHeight(i, 105), 0) << "sea, sample " << i;
    }
}

TEST(ProfileLimit, NeverMoreThanTheTableHolds) {
    CraftedGrid grid;
    grid.elsewhere = 300;
    grid.cells[{0, 5}] = 900;
    const orolune::melody::Melody made =
        orolune::melody::melodyFor(View{0, 0, 345, 0}, 70000, grid.lookup());
    EXPECT_EQ(grid.asked.size(), 65536u);
    EXPECT_EQ(made.profile.samples.size(), 65536u);
    EXPECT_EQ(made.profile.altMax, 900);
    // Note 15 would take sample 65625; it takes the table's last cell
    // (column 65535 × 345 ÷ 70000 = 322, altitude 300, the lowest).
    EXPECT_EQ(orolune::melody::noteSample(15, 70000), 65535u);
    EXPECT_EQ(made.degrees[15], 0);
}

TEST(MapColour, GreenFallsWithAltitudeBlueWithoutData) {
    const std::vector<std::pair<double, uint32_t>> table = {
        {0, 0x00FF00},  {8, 254 << 8},    {24, 254 << 8}, {1000, 192 << 8}, {3992, 6 << 8},
        {3999, 5 << 8}, {4000, 0xFF0000}, {-1, 0xFF0000}, {65534, 0xFF0000}};
    for (const auto& [altitude, colour] : table)
        EXPECT_EQ(orolune::melody::mapColour(altitude), colour) << "altitude " << altitude;
}

TEST(StartUpMelody, IsTheRisingScaleTwice) {
    EXPECT_EQ(orolune::melody::startUpDegrees(),
              (Degrees{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
