// Relative and absolute pitch. Every expected degree is worked out by hand:
// absolute gives RoundInt((altitude − low) / (high − low) × 8), halves to
// even, clamped to 0..8; a sample without data −1.
#include "melody/pitch_mapping.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using orolune::melody::Degrees;
using orolune::melody::PitchMapping;
using orolune::melody::Profile;
using orolune::melody::View;

constexpr PitchMapping kRelative{};
constexpr PitchMapping kFixed0To4000{PitchMapping::Kind::Absolute, 0, 4000};

// A 16 × 16 view whose diagonal, on a map 16 pixels wide, takes note k from
// the cell (top + k, left + k).
View square16(int left, int top) {
    return View{double(left), double(top), left + 16.0, top + 16.0};
}

// A grid holding `altitudes` along the diagonals of the views given, 500 m
// elsewhere.
orolune::melody::AltitudeLookup diagonals(
    const std::vector<std::pair<int, std::vector<double>>>& offsetsAndAltitudes) {
    std::map<std::pair<int, int>, double> cells;
    for (const auto& [offset, altitudes] : offsetsAndAltitudes)
        for (std::size_t k = 0; k < altitudes.size(); ++k)
            cells[{offset + int(k), offset + int(k)}] = altitudes[k];
    return [cells](double row, double column) {
        const auto found = cells.find({int(row), int(column)});
        return found != cells.end() ? found->second : 500.0;
    };
}

Profile profileOf(const std::vector<double>& samples) {
    Profile profile;
    for (double sample : samples) {
        const bool valid = sample != -1 && sample < 4000;
        profile.samples.push_back(valid ? sample : -1);
        if (valid) {
            profile.altMax = std::max(profile.altMax, sample);
            profile.altMin = std::min(profile.altMin, sample);
        }
    }
    return profile;
}

TEST(PitchMapping, RelativeIsTheRegionsOwnScale) {
    // Rising 100..260 over the region's own range: degree k = k / 2, halves to even.
    const Profile rising = profileOf(
        {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260});
    EXPECT_EQ(orolune::melody::melodyDegrees(rising, 16, kRelative),
              (Degrees{0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8}));
    // Any range given is not read by the relative mapping.
    EXPECT_EQ(orolune::melody::melodyDegrees(
                  rising, 16, PitchMapping{PitchMapping::Kind::Relative, 1000, 2000}),
              orolune::melody::melodyDegrees(rising, 16));
    // No data on a ranged path stays where the relative rule puts it:
    // (−1 − 1000) / 500 × 8 = −16.016 → −16.
    const Profile withSea = profileOf({1000, -1, 1500, 4000, 1250, 1000, 1000, 1000, 1000, 1000,
                                       1000, 1000, 1000, 1000, 1000, 1000, 1000});
    EXPECT_EQ(orolune::melody::melodyDegrees(withSea, 16, kRelative),
              (Degrees{0, -16, 8, -16, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PitchMapping, AbsoluteScalesOverTheFixedRangeAndClamps) {
    struct Case {
        const char* what;
        PitchMapping mapping;
        std::vector<double> samples;  // 0..16, note k on sample k
        Degrees expected;
    };
    const std::vector<Case> cases = {
        // 500 m per degree: 250 → 0.5 → 0, 750 → 1.5 → 2, 1250 → 2.5 → 2.
        {"0 to 4000 m",
         kFixed0To4000,
         {0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2250, 2500, 2750, 3000, 3250, 3500, 3999,
          0},
         {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8}},
        // Below the range clamps to 0, above it to 8, never the out-of-scale
        // note; no data (−1, 4000 and above) stays below the scale at −1.
        {"clamped to 1000..2000",
         PitchMapping{PitchMapping::Kind::Absolute, 1000, 2000},
         {0, 999, 1000, 1062.5, 1187.5, 1500, 2000, 2001, 3999, -1, 4000, 65534, 1437.5, 1312.5,
          1937.5, 1875, 0},
         {0, 0, 0, 0, 2, 4, 8, 8, 8, -1, -1, -1, 4, 2, 8, 7}},
        // A range of no height: every valid sample 0.
        {"one altitude for both ends",
         PitchMapping{PitchMapping::Kind::Absolute, 700, 700},
         {700, 0, 3000, -1, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700},
         {0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Without any valid sample the notes are all below the scale.
        {"all sea",
         kFixed0To4000,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orolune::melody::melodyDegrees(profileOf(c.samples), 16, c.mapping), c.expected)
            << c.what;
}

TEST(PitchMapping, AbsoluteGivesOneAltitudeOneDegreeInAnyView) {
    // Two regions, one low (0..2000) and one high (1000..3000), both passing
    // 1000 m at note 5.
    const std::vector<double> low = {0,    200,  400,  600,  800,  1000, 1200, 1400, 1600,
                                     1800, 2000, 1800, 1600, 1400, 1200, 1000, 0};
    const std::vector<double> high = {3000, 2800, 2600, 2400, 2200, 1000, 1200, 1400, 1600,
                                      1800, 2000, 2200, 2400, 2600, 2800, 3000, 3000};
    const auto lookup = diagonals({{0, low}, {100, high}});
    const auto lowMelody = orolune::melody::melodyFor(square16(0, 0), 16, lookup);
    const auto highMelody = orolune::melody::melodyFor(square16(100, 100), 16, lookup);
    const Degrees lowAbsolute =
        orolune::melody::melodyDegrees(lowMelody.profile, 16, kFixed0To4000);
    const Degrees highAbsolute =
        orolune::melody::melodyDegrees(highMelody.profile, 16, kFixed0To4000);
    // 1000 m is degree 2 of 0..4000 in both.
    EXPECT_EQ(lowAbsolute[5], 2);
    EXPECT_EQ(highAbsolute[5], 2);
    // Relative, the same 1000 m is 4 in the low region and 0 in the high one.
    EXPECT_EQ(lowMelody.degrees[5], 4);
    EXPECT_EQ(highMelody.degrees[5], 0);
    // Equal altitudes across the two: 1200 m at notes 6 and 14 (low) and 6 (high).
    EXPECT_EQ(lowAbsolute[6], highAbsolute[6]);
    EXPECT_EQ(lowAbsolute[14], highAbsolute[6]);
    EXPECT_EQ(lowAbsolute[6], 2);  // 2.4 → 2
    // 3000 m is 6, 2000 m is 4.
    EXPECT_EQ(highAbsolute[0], 6);
    EXPECT_EQ(lowAbsolute[10], 4);
}

TEST(PitchMapping, AFlatRegionRepeatsOneDegree) {
    struct Case {
        double altitude;
        PitchMapping mapping;
        int degree;
    };
    // 1500 / 4000 × 8 = 3; 2750 of 0..4000 = 5.5 → 6; 130 of 100..160 = 4.
    const std::vector<Case> cases = {
        {1500, kFixed0To4000, 3},
        {2750, kFixed0To4000, 6},
        {130, PitchMapping{PitchMapping::Kind::Absolute, 100, 160}, 4},
    };
    for (const Case& c : cases) {
        const auto flat = [&](double, double) { return c.altitude; };
        const auto made = orolune::melody::melodyFor(View{10, 20, 355, 465}, 345, flat);
        Degrees repeated{};
        repeated.fill(static_cast<std::int16_t>(c.degree));
        EXPECT_EQ(orolune::melody::melodyDegrees(made.profile, 345, c.mapping), repeated)
            << c.altitude;
        // Relative, a flat region is the lowest degree throughout.
        EXPECT_EQ(made.degrees, Degrees{}) << c.altitude;
    }
}

TEST(PitchMapping, TerrainRangeComesFromTheHeaderElseTheMapsColours) {
    const orolune::grid::GeoBox box{129.5, 30.8, 142.55, 44.2};
    struct Case {
        const char* what;
        std::optional<orolune::grid::GridHeader> header;
        double low, high;
    };
    const std::vector<Case> cases = {
        {"recorded", orolune::grid::GridHeader{box, std::nullopt, {{12, 3776}}}, 12, 3776},
        {"an older header", orolune::grid::GridHeader{box, std::nullopt, std::nullopt}, 0, 4000},
        {"no header", std::nullopt, 0, 4000},
    };
    for (const Case& c : cases) {
        const PitchMapping mapping = orolune::melody::terrainMapping(c.header);
        EXPECT_EQ(mapping.kind, PitchMapping::Kind::Absolute) << c.what;
        EXPECT_EQ(mapping.low, c.low) << c.what;
        EXPECT_EQ(mapping.high, c.high) << c.what;
    }
}

TEST(PitchMapping, NamesAndTexts) {
    EXPECT_EQ(orolune::melody::mappingName(PitchMapping::Kind::Relative), "relative");
    EXPECT_EQ(orolune::melody::mappingName(PitchMapping::Kind::Absolute), "absolute");
    EXPECT_EQ(orolune::melody::mappingText(kRelative),
              "relative pitch: each region from its own lowest to its highest altitude");
    EXPECT_EQ(orolune::melody::mappingText(kFixed0To4000), "absolute pitch: 0 to 4000 m");
    EXPECT_EQ(orolune::melody::mappingText(PitchMapping{PitchMapping::Kind::Absolute, 12, 3776.5}),
              "absolute pitch: 12 to 3776.5 m");
    // The default is relative pitch.
    EXPECT_EQ(PitchMapping{}.kind, PitchMapping::Kind::Relative);
}

}  // namespace
