// A route's profile and melody on crafted grids. The grid covers 0..13.6 °E,
// 0..17.6 °N, so each cell is 0.01° on a side: column c spans longitudes
// 0.01 c to 0.01 (c + 1), row r latitudes 17.6 − 0.01 (r + 1) to 17.6 − 0.01 r.
// Where the samples lie and which cells they fall in is worked out here from
// the rules, with a great-circle formula of the test's own.
#include "melody/route.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using orolune::melody::LonLat;
using orolune::melody::LonLatBox;
using orolune::melody::RoutePoints;
using orolune::melody::RouteProfile;

constexpr LonLatBox kGrid{0, 0, 13.6, 17.6};
constexpr double kCell = 0.01;
// The mean radius of the earth in km, as the route's lengths take it.
constexpr double kRadiusKm = 6371.0088;

// A terrain whose neighbouring cells always differ (by 11 across, 37 down),
// so a sample in the wrong cell shows; every altitude valid (1..3000).
double terrain(int row, int column) { return 1 + (row * 37 + column * 11) % 3000; }

// The terrain as a lookup; records each cell asked.
struct AskedGrid {
    std::vector<std::pair<double, double>> asked;
    orolune::melody::AltitudeLookup lookup() {
        return [this](double row, double column) {
            asked.emplace_back(row, column);
            return terrain(static_cast<int>(row), static_cast<int>(column));
        };
    }
};

double centreLon(int column) { return (column + 0.5) * kCell; }
double centreLat(int row) { return 17.6 - (row + 0.5) * kCell; }

// The angle between two places seen from the earth's centre, through their
// unit vectors: independent of the haversine the code uses.
double angleKm(const LonLat& a, const LonLat& b) {
    const double d = std::numbers::pi / 180;
    const double ax = std::cos(a.lat * d) * std::cos(a.lon * d);
    const double ay = std::cos(a.lat * d) * std::sin(a.lon * d);
    const double az = std::sin(a.lat * d);
    const double bx = std::cos(b.lat * d) * std::cos(b.lon * d);
    const double by = std::cos(b.lat * d) * std::sin(b.lon * d);
    const double bz = std::sin(b.lat * d);
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return kRadiusKm *
           std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz);
}

// Where sample i of n lies: the fraction i / n of the summed ground length,
// straight in longitude and latitude within its segment.
LonLat expectedPlace(const RoutePoints& route, double i, double n) {
    std::vector<double> legs;
    double total = 0;
    for (std::size_t j = 0; j + 1 < route.size(); ++j) {
        legs.push_back(angleKm(route[j], route[j + 1]));
        total += legs.back();
    }
    double left = i / n * total;
    std::size_t j = 0;
    while (j + 1 < legs.size() && left > legs[j]) {
        left -= legs[j];
        ++j;
    }
    const double t = legs[j] > 0 ? left / legs[j] : 0;
    return {route[j].lon + t * (route[j + 1].lon - route[j].lon),
            route[j].lat + t * (route[j + 1].lat - route[j].lat)};
}

RouteProfile sampled(const RoutePoints& route, double xDotWidth, AskedGrid& grid) {
    auto profile = orolune::melody::sampleRoute(route, kGrid, xDotWidth, grid.lookup());
    EXPECT_TRUE(profile) << profile.reason();
    return profile ? *profile : RouteProfile{};
}

TEST(RouteLength, SumsTheGreatCircleLengthsOfItsSegments) {
    const double degreeKm = kRadiusKm * std::numbers::pi / 180;  // 111.195 km
    struct Case {
        const char* what;
        RoutePoints route;
        double km;
    };
    const std::vector<Case> cases = {
        {"a degree along a meridian", {{10, 45}, {10, 46}}, degreeKm},
        {"a degree along the equator", {{10, 0}, {11, 0}}, degreeKm},
        {"a quarter of the equator", {{0, 0}, {90, 0}}, degreeKm * 90},
        // At 60° a degree of longitude is nearly half as long: the chord
        // gives 2 R asin(cos 60° sin 0.5°).
        {"a degree along 60 °N",
         {{0, 60}, {1, 60}},
         2 * kRadiusKm * std::asin(0.5 * std::sin(0.5 * std::numbers::pi / 180))},
        {"over 180°", {{179.5, 0}, {-179.5, 0}}, degreeKm},
        {"there and back", {{10, 45}, {10, 46}, {10, 45}}, 2 * degreeKm},
        {"one point", {{10, 45}}, 0},
        {"no points", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(orolune::melody::routeLengthKm(c.route), c.km, 1e-9 * (1 + c.km)) << c.what;
}

// Along a grid row with the samples on cell centres, the altitudes are known
// exactly: sample i of a route from column a to column b over b − a pixels
// lies in column a + i (or a − i going west).
TEST(RouteProfileSamples, AlongAGridRowTheCellsAreKnownExactly) {
    struct Case {
        const char* what;
        int row;
        std::vector<int> columns;  // the route's points, on cell centres of the row
    };
    const std::vector<Case> cases = {
        {"eastwards", 5, {0, 16}},
        {"westwards", 900, {1350, 1310}},
        {"three segments", 1759, {100, 104, 113, 132}},
        {"there and back", 40, {20, 36, 28}},
    };
    for (const Case& c : cases) {
        RoutePoints route;
        for (int column : c.columns)
            route.push_back({centreLon(column), centreLat(c.row)});
        // One pixel per cell travelled.
        std::vector<int> cells{c.columns.front()};
        for (std::size_t j = 1; j < c.columns.size(); ++j) {
            const int step = c.columns[j] > c.columns[j - 1] ? 1 : -1;
            for (int column = c.columns[j - 1]; column != c.columns[j];)
                cells.push_back(column += step);
        }
        const double xDotWidth = static_cast<double>(cells.size() - 1);
        AskedGrid grid;
        const RouteProfile route_ = sampled(route, xDotWidth, grid);
        ASSERT_EQ(route_.profile.samples.size(), cells.size()) << c.what;
        ASSERT_EQ(route_.along.size(), cells.size()) << c.what;
        double lowest = 4000, highest = -1;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double expected = terrain(c.row, cells[i]);
            EXPECT_EQ(route_.profile.samples[i], expected) << c.what << ", sample " << i;
            EXPECT_EQ(grid.asked[i], (std::pair<double, double>(c.row, cells[i])))
                << c.what << ", sample " << i;
            EXPECT_NEAR(route_.along[i].lon, centreLon(cells[i]), 1e-6) << c.what << ", " << i;
            EXPECT_NEAR(route_.along[i].lat, centreLat(c.row), 1e-12) << c.what << ", " << i;
            lowest = std::min(lowest, expected);
            highest = std::max(highest, expected);
        }
        EXPECT_EQ(route_.profile.altMin, lowest) << c.what;
        EXPECT_EQ(route_.profile.altMax, highest) << c.what;
        EXPECT_DOUBLE_EQ(route_.along.front().km, 0) << c.what;
        EXPECT_NEAR(route_.along.back().km, route_.lengthKm, 1e-9) << c.what;
        EXPECT_NEAR(route_.lengthKm, orolune::melody::routeLengthKm(route), 1e-9) << c.what;
    }
}

// Straight and bent routes in any direction: each sample where the test's
// own great-circle arithmetic puts it, with the altitude of the cell there.
TEST(RouteProfileSamples, StraightAndBentRoutesSampleWhereTheirLengthSays) {
    struct Case {
        const char* what;
        RoutePoints route;
        double xDotWidth;
    };
    const std::vector<Case> cases = {
        {"straight, south-east", {{0.1234, 17.5432}, {1.2345, 15.4321}}, 345},
        {"straight, north along a meridian", {{5.0031, 2.0017}, {5.0031, 9.1013}}, 200},
        {"bent: east then south", {{0.0503, 17.0507}, {0.9009, 17.0507}, {0.9009, 15.3001}}, 345},
        {"zigzag", {{3.0011, 3.0013}, {4.0007, 4.0009}, {5.0003, 3.0001}, {6.0013, 4.5017}}, 441},
        {"a kept segment of no length",
         {{1.0111, 1.0131}, {1.0111, 1.0131}, {2.0053, 2.0047}},
         100},
    };
    for (const Case& c : cases) {
        AskedGrid grid;
        const RouteProfile route = sampled(c.route, c.xDotWidth, grid);
        ASSERT_EQ(route.along.size(), static_cast<std::size_t>(c.xDotWidth) + 1) << c.what;
        double total = 0;
        for (std::size_t j = 0; j + 1 < c.route.size(); ++j)
            total += angleKm(c.route[j], c.route[j + 1]);
        EXPECT_NEAR(route.lengthKm, total, 1e-9 * total) << c.what;
        for (std::size_t i = 0; i < route.along.size(); ++i) {
            const LonLat place = expectedPlace(c.route, static_cast<double>(i), c.xDotWidth);
            EXPECT_NEAR(route.along[i].lon, place.lon, 1e-9) << c.what << ", sample " << i;
            EXPECT_NEAR(route.along[i].lat, place.lat, 1e-9) << c.what << ", sample " << i;
            EXPECT_NEAR(route.along[i].km, total * static_cast<double>(i) / c.xDotWidth, 1e-9)
                << c.what << ", sample " << i;
            const double column = place.lon / kCell, row = (17.6 - place.lat) / kCell;
            // The routes are chosen so that no sample comes within a
            // millionth of a cell of an edge, where rounding could tip it.
            ASSERT_GT(std::fabs(column - std::round(column)), 1e-6) << c.what << ", " << i;
            ASSERT_GT(std::fabs(row - std::round(row)), 1e-6) << c.what << ", " << i;
            EXPECT_EQ(route.profile.samples[i],
                      terrain(static_cast<int>(std::floor(row)), static_cast<int>(column)))
                << c.what << ", sample " << i;
        }
    }
}

// Outside the grid a sample has no data, and the lookup is not asked; the
// range comes from the samples within.
TEST(RouteProfileSamples, OutsideTheGridIsNoData) {
    // Along row 3 from column 1350 across the east edge (13.6 °E) to where
    // column 1370 would be: samples 0..9 in columns 1350..1359, 10..20 outside.
    const RoutePoints route = {{centreLon(1350), centreLat(3)}, {centreLon(1370), centreLat(3)}};
    AskedGrid grid;
    const RouteProfile profile = sampled(route, 20, grid);
    ASSERT_EQ(profile.profile.samples.size(), 21u);
    EXPECT_EQ(grid.asked.size(), 10u);
    double lowest = 4000, highest = -1;
    for (int i = 0; i <= 20; ++i) {
        const double expected = i < 10 ? terrain(3, 1350 + i) : -1;
        EXPECT_EQ(profile.profile.samples[static_cast<std::size_t>(i)], expected) << i;
        EXPECT_EQ(profile.along[static_cast<std::size_t>(i)].onGrid, i < 10) << i;
        if (i < 10) {
            lowest = std::min(lowest, expected);
            highest = std::max(highest, expected);
        }
    }
    EXPECT_EQ(profile.profile.altMin, lowest);
    EXPECT_EQ(profile.profile.altMax, highest);

    // A route whose points all lie outside but whose line crosses the grid's
    // south-west corner: from 0.05 °W, 0.07 °N to 0.05 °E, 0.03 °S, within
    // the grid from 0 to 0.02 °E, the samples 50..70.
    AskedGrid corner;
    const RouteProfile across = sampled({{-0.05, 0.07}, {0.05, -0.03}}, 100, corner);
    EXPECT_GE(corner.asked.size(), 19u);
    EXPECT_LE(corner.asked.size(), 21u);
    for (const auto& [row, column] : corner.asked) {
        EXPECT_GE(column, 0);
        EXPECT_LT(row, 1760);
    }
    EXPECT_TRUE(across.profile.hasData());
}

// The samples of the highest and lowest altitude, the first of equals, with
// samples that have none passed over.
TEST(RouteExtremes, FindTheFirstHighestAndLowestSampleWithAnAltitude) {
    const struct {
        std::vector<double> samples;
        std::optional<std::pair<std::size_t, std::size_t>> highestAndLowest;
    } cases[] = {
        {{5, 9, 2, 9, 2}, std::pair<std::size_t, std::size_t>{1, 2}},
        {{-1, 7, 4000, -1, 3}, std::pair<std::size_t, std::size_t>{1, 4}},
        {{-1, 0, 3999}, std::pair<std::size_t, std::size_t>{2, 1}},
        {{42}, std::pair<std::size_t, std::size_t>{0, 0}},
        {{-1, 4000, -1}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        orolune::melody::Profile profile;
        profile.samples = c.samples;
        const auto extremes = orolune::melody::routeExtremes(profile);
        ASSERT_EQ(extremes.has_value(), c.highestAndLowest.has_value()) << c.samples.size();
        if (extremes) {
            EXPECT_EQ(extremes->highest, c.highestAndLowest->first);
            EXPECT_EQ(extremes->lowest, c.highestAndLowest->second);
        }
    }
}

TEST(RouteProfileSamples, RefusesRoutesWithoutAProfile) {
    struct Case {
        const char* what;
        RoutePoints route;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"no points", {}, "the route has no points"},
        {"one point", {{1, 1}}, "the route has only one point"},
        {"two points in one place", {{1, 1}, {1, 1}}, "the route has no length"},
        {"five points in one place",
         {{2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}},
         "the route has no length"},
        {"east of the grid", {{14, 1}, {15, 2}}, "the route lies wholly outside the grid"},
        {"north of the grid", {{1, 18}, {12, 18}}, "the route lies wholly outside the grid"},
        // It passes the grid's north-west corner without touching the grid.
        {"past a corner", {{-0.5, 17.5}, {0.5, 18.5}}, "the route lies wholly outside the grid"},
        {"round the grid",
         {{-1, -1}, {-1, 19}, {15, 19}, {15, -1}},
         "the route lies wholly outside the grid"},
        {"a latitude beyond the pole",
         {{1, 1}, {1, 91}},
         "the route has a point that is not a longitude and latitude"},
        {"not a number",
         {{1, 1}, {std::nan(""), 2}},
         "the route has a point that is not a longitude and latitude"},
    };
    for (const Case& c : cases) {
        AskedGrid grid;
        const auto profile = orolune::melody::sampleRoute(c.route, kGrid, 345, grid.lookup());
        ASSERT_FALSE(profile) << c.what;
        EXPECT_EQ(profile.reason(), c.reason) << c.what;
        EXPECT_EQ(profile.exitStatus(), orolune::kExitRefused) << c.what;
        EXPECT_TRUE(grid.asked.empty()) << c.what;
    }
}

// A grid across 180° keeps its east edge beyond 180: a route given in
// −180..180 is laid onto it, and a segment over 180° goes the short way.
TEST(RouteProfileSamples, RoutesOverTheAntimeridianMeetTheGrid) {
    const LonLatBox across{179, -40, 180.36, -38.24};  // 0.001° cells
    struct Case {
        const char* what;
        RoutePoints route;
        double firstLon, lastLon;  // on the grid's longitudes
    };
    const std::vector<Case> cases = {
        {"over 180°", {{179.9005, -39}, {-179.8995, -39}}, 179.9005, 180.1005},
        {"west of Greenwich only", {{-179.9995, -39}, {-179.8995, -39}}, 180.0005, 180.1005},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<double, double>> asked;
        const auto profile =
            orolune::melody::sampleRoute(c.route, across, 200, [&](double row, double column) {
                asked.emplace_back(row, column);
                return 100.0;
            });
        ASSERT_TRUE(profile) << c.what << ": " << profile.reason();
        EXPECT_NEAR(profile->along.front().lon, c.firstLon, 1e-9) << c.what;
        EXPECT_NEAR(profile->along.back().lon, c.lastLon, 1e-9) << c.what;
        // 0.2° or 0.1° of longitude at 39 °S, nowhere near half the earth.
        EXPECT_LT(profile->lengthKm, 20) << c.what;
        EXPECT_EQ(asked.size(), 201u) << c.what << ": every sample lies on the grid";
    }
}

// A route whose longitudes run on for more than a turn may meet the grid
// both a whole turn east and a whole turn west of where it is given; it is
// moved east, as a box that misses the grid is tried a turn east first.
TEST(RouteProfileSamples, ARouteMeetingTheGridEitherWayIsMovedEast) {
    const RoutePoints route = {{-355, 5},  {-355, -50}, {-200, -50}, {-50, -50},
                               {100, -50}, {250, -50},  {365, -50},  {365, 5}};
    const auto placed = orolune::melody::placeRoute(route, kGrid, 200, AskedGrid().lookup());
    ASSERT_TRUE(placed) << placed.reason();
    EXPECT_DOUBLE_EQ(placed->points.front().lon, 5);
    EXPECT_DOUBLE_EQ(placed->points.back().lon, 725);
    EXPECT_TRUE(placed->sampled.along.front().onGrid);
    EXPECT_FALSE(placed->sampled.along.back().onGrid);
}

TEST(RouteProfileSamples, NeverMoreThanTheTableHolds) {
    AskedGrid grid;
    const RouteProfile route =
        sampled({{centreLon(0), centreLat(7)}, {centreLon(700), centreLat(7)}}, 70000, grid);
    EXPECT_EQ(route.profile.samples.size(), 65536u);
    EXPECT_EQ(route.along.size(), 65536u);
    // The last sample lies 65535 / 70000 of the way, short of the end.
    EXPECT_NEAR(route.along.back().km, route.lengthKm * 65535 / 70000, 1e-9);
}

// A one-segment route from a view's north-west corner to its south-east
// corner follows the view's diagonal, so on a smooth terrain it plays the
// view's melody.
TEST(RouteMelody, ARouteAlongAViewsDiagonalPlaysThatViewsMelody) {
    // A smooth terrain: two broad hills over a slope, all within 0..3999.
    auto smooth = [](double row, double column) {
        if (row < 0 || row >= 1760 || column < 0 || column >= 1360)
            return -1.0;
        return std::round(800 + 0.4 * row + 600 * std::sin(column / 90) +
                          400 * std::cos((row + column) / 140));
    };
    const std::vector<orolune::melody::View> views = {
        {0, 0, 1360, 1760}, {100, 200, 445, 641}, {512, 300, 1024, 900}, {7, 1500, 352, 1759}};
    for (const auto& view : views) {
        for (double xDotWidth : {345.0, 690.0}) {
            const auto diagonal = orolune::melody::melodyFor(view, xDotWidth, smooth);
            const LonLatBox onEarth = orolune::melody::viewOnEarth(view, kGrid);
            const RoutePoints route = {{onEarth.west, onEarth.north},
                                       {onEarth.east, onEarth.south}};
            const auto profile = orolune::melody::sampleRoute(route, kGrid, xDotWidth, smooth);
            ASSERT_TRUE(profile) << profile.reason();
            EXPECT_EQ(orolune::melody::melodyDegrees(profile->profile, xDotWidth), diagonal.degrees)
                << "view " << view.xBegin << "," << view.yBegin << " on " << xDotWidth;
        }
    }
}

}  // namespace
