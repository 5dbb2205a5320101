// The profile table's rows and words on crafted sources, without a window.
#include "window/table/profile_table_rows.h"

#include <QLocale>
#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "window/shell/window_language.h"

namespace {

using orolune::melody::Degrees;
using orolune::melody::LonLatBox;
using orolune::melody::View;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// A map 32 pixels wide: note k takes sample 2k, which lies at column
// xBegin + 2k × (xEnd − xBegin) / 32 of the diagonal.
constexpr double kWidth = 32;

std::vector<double> samplesOf(std::initializer_list<std::pair<int, double>> set) {
    std::vector<double> samples(33, 100);
    for (const auto& [index, value] : set)
        samples[static_cast<std::size_t>(index)] = value;
    return samples;
}

Degrees risingDegrees() {
    Degrees degrees{};
    for (int k = 0; k < 16; ++k)
        degrees[static_cast<std::size_t>(k)] = static_cast<int16_t>(k % 9);
    return degrees;
}

// A missing altitude is sea where the lookup read a cell of the grid, and no
// data where it read past its edge.
TEST(ProfileTableRows, SortsSamplesIntoAltitudesSeaAndNoData) {
    // The diagonal runs from column -16 to 16: notes 0 to 7 read left of the
    // grid (note 0 exactly at -16, ... note 7 at -2), note 8 reads column 0.
    const std::vector<double> samples =
        samplesOf({{0, -1}, {2, 1240}, {14, -1}, {16, -1}, {18, 4000}, {30, 3999}});
    ProfileTableSource source;
    source.view = View{-16, 0, 16, 32};
    source.xDotWidth = kWidth;
    source.samples = samples;
    source.degrees = risingDegrees();
    const std::vector<ProfileTableRow> rows = profileTableRows(source);
    ASSERT_EQ(rows.size(), 16u);
    struct Case {
        int note;
        SampleKind kind;
        double altitude;
    };
    for (const Case c :
         {Case{0, SampleKind::NoData, 0}, Case{1, SampleKind::Altitude, 1240},
          Case{7, SampleKind::NoData, 0}, Case{8, SampleKind::Sea, 0}, Case{9, SampleKind::Sea, 0},
          Case{15, SampleKind::Altitude, 3999}, Case{4, SampleKind::Altitude, 100}}) {
        const ProfileTableRow& row = rows[static_cast<std::size_t>(c.note)];
        EXPECT_EQ(row.number, c.note + 1);
        EXPECT_EQ(row.kind, c.kind) << "note " << c.note;
        if (c.kind == SampleKind::Altitude) {
            EXPECT_DOUBLE_EQ(row.altitude, c.altitude) << "note " << c.note;
        }
        EXPECT_FALSE(row.place.has_value()) << "no box on Earth without a header";
        EXPECT_FALSE(row.kmFromStart.has_value());
    }
}

TEST(ProfileTableRows, TheStartUpScaleHasNoSamples) {
    ProfileTableSource source;
    source.xDotWidth = kWidth;
    source.degrees = orolune::melody::startUpDegrees();
    source.grid = LonLatBox{130, 30, 140, 40};
    const std::vector<ProfileTableRow> rows = profileTableRows(source);
    ASSERT_EQ(rows.size(), 16u);
    const std::array<int, 8> scale = {72, 74, 76, 77, 79, 81, 83, 84};
    for (int k = 0; k < 16; ++k) {
        const ProfileTableRow& row = rows[static_cast<std::size_t>(k)];
        EXPECT_EQ(row.kind, SampleKind::NotSampled);
        EXPECT_EQ(row.note, scale[static_cast<std::size_t>(k % 8)]) << k;
        EXPECT_FALSE(row.place.has_value());
    }
    const ProfileTableText text = ProfileTableWords::text(rows, true, kEnglish);
    EXPECT_EQ(text.cells[0][1], QStringLiteral("start-up scale"));
    EXPECT_EQ(text.cells[2][3], QStringLiteral("E5"));
    EXPECT_EQ(text.cells[2][4], QString()) << "no place for the start-up scale";
}

// A grid 136° wide and 176° high: one degree is 10 columns and 10 rows. The
// view's diagonal runs due south down column 100, whose centre is at
// longitude 110.05°, from row 20, whose centre is at latitude 116° − 2.05°:
// note k reads row 20 + 2k, 0.2 k degrees south of the start.
TEST(ProfileTableRows, PlacesAndDistancesFollowTheHeader) {
    const std::vector<double> samples = samplesOf({});
    ProfileTableSource source;
    source.view = View{100, 20, 100, 52};
    source.xDotWidth = kWidth;
    source.samples = samples;
    source.degrees = risingDegrees();
    source.grid = LonLatBox{100, -60, 236, 116};
    const std::vector<ProfileTableRow> rows = profileTableRows(source);
    // One degree of a great circle on the mean radius, 6371.0088 km.
    const double kmPerDegree = 111.19508;
    for (int k = 0; k < 16; ++k) {
        const ProfileTableRow& row = rows[static_cast<std::size_t>(k)];
        ASSERT_TRUE(row.place && row.kmFromStart) << k;
        EXPECT_NEAR(row.place->lon, 110.05, 1e-9);
        EXPECT_NEAR(row.place->lat, 113.95 - 0.2 * k, 1e-9);
        EXPECT_NEAR(*row.kmFromStart, 0.2 * k * kmPerDegree, 1e-3) << k;
    }
    const ProfileTableText text = ProfileTableWords::text(rows, true, kEnglish);
    EXPECT_EQ(text.titles, QStringList({"No.", "Altitude", "Degree", "Note", "Longitude (°)",
                                        "Latitude (°)", "Distance (km)"}));
    EXPECT_EQ(text.cells[5],
              QStringList({"6", "100 m", "5", "A5", "110.05000", "112.95000", "111.20"}));
}

// A route's rows are its own samples: the altitude, sea on the grid and no
// data off it, and with a header the sample's place and its distance along
// the route, not the view's diagonal's.
TEST(ProfileTableRows, ARoutesRowsAreItsSamplesWhereTheyLieAlongIt) {
    orolune::melody::RouteProfile route;
    route.lengthKm = 64;
    for (int i = 0; i <= 32; ++i) {
        route.profile.samples.push_back(i == 4 || i == 6 ? -1 : 10.0 * i);
        route.along.push_back({140 + 0.01 * i, 35 - 0.02 * i, 2.0 * i, i != 6});
    }
    ProfileTableSource source;
    source.view = View{0, 0, 1360, 1760};  // a view's diagonal would read other cells
    source.route = &route;
    source.xDotWidth = kWidth;
    source.samples = route.profile.samples;
    source.degrees = risingDegrees();
    for (const bool onEarth : {true, false}) {
        if (onEarth)
            source.grid = LonLatBox{130, 30, 150, 40};
        else
            source.grid.reset();
        const std::vector<ProfileTableRow> rows = profileTableRows(source);
        ASSERT_EQ(rows.size(), 16u);
        for (int k = 0; k < 16; ++k) {
            const ProfileTableRow& row = rows[static_cast<std::size_t>(k)];
            const int i = 2 * k;  // note k's sample
            EXPECT_EQ(row.number, k + 1);
            EXPECT_EQ(row.degree, k % 9);
            const SampleKind kind = i == 4   ? SampleKind::Sea
                                    : i == 6 ? SampleKind::NoData
                                             : SampleKind::Altitude;
            EXPECT_EQ(row.kind, kind) << "note " << k;
            if (kind == SampleKind::Altitude) {
                EXPECT_DOUBLE_EQ(row.altitude, 10.0 * i);
            }
            ASSERT_EQ(row.place.has_value(), onEarth) << k;
            ASSERT_EQ(row.kmFromStart.has_value(), onEarth) << k;
            if (onEarth) {
                EXPECT_DOUBLE_EQ(row.place->lon, 140 + 0.01 * i);
                EXPECT_DOUBLE_EQ(row.place->lat, 35 - 0.02 * i);
                EXPECT_DOUBLE_EQ(*row.kmFromStart, 2.0 * i);
            }
        }
    }
}

TEST(ProfileTableWords, NumbersFollowTheLocale) {
    ProfileTableRow row;
    row.kind = SampleKind::Altitude;
    row.altitude = 1240;
    struct Case {
        QLocale locale;
        const char* expected;
    };
    for (const Case& c : {Case{kEnglish, "1,240 m"}, Case{QLocale(QLocale::Japanese), "1,240 m"},
                          Case{QLocale(QLocale::German), "1.240 m"}})
        EXPECT_EQ(ProfileTableWords::altitudeText(row, c.locale), QString::fromUtf8(c.expected));
}

TEST(ProfileTableWords, CopiedAsTabSeparatedLines) {
    ProfileTableText text;
    text.titles = {"a", "b"};
    text.cells = {{"1", "x y"}, {"2", ""}};
    EXPECT_EQ(text.tabSeparated(), QStringLiteral("a\tb\n1\tx y\n2\t\n"));
}

// The words of the table in Japanese once the translator is installed.
TEST(ProfileTableWords, JapaneseUnderTheJapaneseTranslator) {
    const auto translator = windowTranslatorFor(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(translator, nullptr);
    ASSERT_TRUE(QCoreApplication::installTranslator(translator.get()));
    ProfileTableRow sea;
    sea.kind = SampleKind::Sea;
    ProfileTableRow noData;
    noData.kind = SampleKind::NoData;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(ProfileTableWords::altitudeText(sea, japanese), QStringLiteral("海"));
    EXPECT_EQ(ProfileTableWords::altitudeText(noData, japanese), QStringLiteral("データなし"));
    const ProfileTableText text = ProfileTableWords::text({sea}, true, japanese);
    EXPECT_EQ(text.titles[1], QStringLiteral("標高"));
    EXPECT_EQ(text.titles[6], QStringLiteral("距離 (km)"));
    QCoreApplication::removeTranslator(translator.get());
    EXPECT_EQ(ProfileTableWords::altitudeText(sea, japanese), QStringLiteral("sea"));
}

}  // namespace
