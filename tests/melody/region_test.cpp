// Regions: a view to longitude/latitude and back, the text recorded in an
// export and the default file names.
#include "melody/region.h"

#include <gtest/gtest.h>

#include "common/melody.h"
#include "melody/note_name.h"

namespace {

using orolune::melody::LonLatBox;
using orolune::melody::View;

// A grid 136° wide and 176° high keeps the arithmetic in tenths: one degree
// is 10 columns and 10 rows.
constexpr LonLatBox kGrid{100, -60, 236, 116};

TEST(Region, ViewAndBoxConvertBothWays) {
    struct Case {
        View view;
        LonLatBox box;
    };
    // The view's beginning row maps to the box's north. View (10, 20, 30, 50) gives west 101, east
    // 103, north 116 − 2 = 114 and south 111. The last case lies past the grid's south-west corner
    // and converts without clamping.
    const std::vector<Case> cases = {
        {View{0, 0, 1360, 1760}, LonLatBox{100, -60, 236, 116}},
        {View{10, 20, 30, 50}, LonLatBox{101, 111, 103, 114}},
        {View{-10, 1770, 5, 1800}, LonLatBox{99, -64, 100.5, -61}},
    };
    for (const Case& c : cases) {
        const LonLatBox box = orolune::melody::viewOnEarth(c.view, kGrid);
        EXPECT_DOUBLE_EQ(box.west, c.box.west);
        EXPECT_DOUBLE_EQ(box.south, c.box.south);
        EXPECT_DOUBLE_EQ(box.east, c.box.east);
        EXPECT_DOUBLE_EQ(box.north, c.box.north);
        // The reverse conversion is checked to within 1e-9 rather than exactly, since dividing
        // back by the degrees per cell need not return the same doubles.
        const View view = orolune::melody::viewOfBox(c.box, kGrid);
        EXPECT_NEAR(view.xBegin, c.view.xBegin, 1e-9);
        EXPECT_NEAR(view.yBegin, c.view.yBegin, 1e-9);
        EXPECT_NEAR(view.xEnd, c.view.xEnd, 1e-9);
        EXPECT_NEAR(view.yEnd, c.view.yEnd, 1e-9);
    }
}

TEST(Region, TextAndFileNames) {
    const orolune::melody::Region startUp{};
    // The fractional view numbers are shortened differently in the two outputs: the stem keeps
    // three decimals (199.546, 399.092), while the text keeps 399.0921 and drops 199.5460's
    // trailing zero.
    const orolune::melody::Region view{View{272, 199.5460317, 544, 399.0920635}, std::nullopt,
                                       std::nullopt};
    const orolune::melody::Region earth{View{10, 20, 30, 50}, LonLatBox{101, 111, 103, 114.25},
                                        std::nullopt};
    EXPECT_EQ(orolune::melody::regionFileStem(startUp), "orolune_startup");
    EXPECT_EQ(orolune::melody::regionFileStem(view), "orolune_view272to544_199.546to399.092");
    // When a box on Earth is given, the stem names longitudes and latitudes instead of view
    // positions.
    EXPECT_EQ(orolune::melody::regionFileStem(earth), "orolune_lon101to103_lat111to114.25");
    EXPECT_NE(orolune::melody::regionText(startUp).find("start-up"), std::string::npos);
    EXPECT_NE(orolune::melody::regionText(view).find("272,199.546,544,399.0921"),
              std::string::npos);
    EXPECT_NE(orolune::melody::regionText(earth).find("101,111,103,114.25"), std::string::npos);
    // None of the stems may contain a slash, for any of the three regions.
    for (const orolune::melody::Region& r : {startUp, view, earth})
        EXPECT_EQ(orolune::melody::regionFileStem(r).find('/'), std::string::npos);
}

// A route's melody is named by the route alone: its file and its length,
// whatever view it was shown on.
TEST(Region, RouteTextAndFileNames) {
    using orolune::melody::RouteName;
    struct Case {
        RouteName route;
        std::string text;
        std::string stem;
    };
    // The stem drops the file's last extension and turns spaces and the remaining dots into
    // underscores. An empty file name reads "drawn on the map" and stems as "drawn". The length
    // shows at most three decimals (6.1234567 gives 6.123), and without a length the text ends at
    // the name.
    const std::vector<Case> cases = {
        {RouteName{"yoshida_trail.gpx", 6.1234567}, "Orolune: route yoshida_trail.gpx, 6.123 km",
         "orolune_route_yoshida_trail"},
        {RouteName{"ridge walk.v2.geojson", 12.5}, "Orolune: route ridge walk.v2.geojson, 12.5 km",
         "orolune_route_ridge_walk_v2"},
        {RouteName{"", 0.75}, "Orolune: route drawn on the map, 0.75 km", "orolune_route_drawn"},
        {RouteName{"", std::nullopt}, "Orolune: route drawn on the map", "orolune_route_drawn"},
    };
    for (const Case& c : cases) {
        orolune::melody::Region region{View{10, 20, 30, 50}, LonLatBox{101, 111, 103, 114.25},
                                       c.route};
        EXPECT_EQ(orolune::melody::regionText(region), c.text);
        EXPECT_EQ(orolune::melody::regionFileStem(region), c.stem);
    }
}

TEST(ScaleNotes, DegreesToNotesAndNames) {
    // Degrees 0 to 8 climb a major scale from 72 (C5) to 86 (D6) in steps of 2, 2, 1, 2, 2, 2, 1,
    // 2. Degree 9 and every negative degree, such as no data's −1 or −16, all become 120 (C9).
    const std::vector<std::tuple<int, int, const char*>> table = {
        {0, 72, "C5"}, {1, 74, "D5"},  {2, 76, "E5"},   {3, 77, "F5"},
        {4, 79, "G5"}, {5, 81, "A5"},  {6, 83, "B5"},   {7, 84, "C6"},
        {8, 86, "D6"}, {9, 120, "C9"}, {-1, 120, "C9"}, {-16, 120, "C9"}};
    for (const auto& [degree, note, name] : table) {
        EXPECT_EQ(orolune::melody::noteOfDegree(degree), note) << "degree " << degree;
        EXPECT_EQ(orolune::melody::noteName(note), name) << "degree " << degree;
    }
}

}  // namespace
