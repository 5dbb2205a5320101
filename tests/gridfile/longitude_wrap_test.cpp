// Longitudes a whole turn apart name one place.
#include "gridfile/longitude_wrap.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using orolune::grid::GeoBox;

// Quiet NaN stands for an edge that is not a number; since NaN compares unequal even to itself,
// sameEdge treats two NaN edges as alike.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Edges are alike when equal, or when neither is a number.
bool sameEdge(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// When west lies east of east, east gains a full turn: -179 becomes 181, and -170 becomes 190.
// Every other box comes back as given, including zero width (12..12), 0..360 and a NaN edge,
// because a comparison with NaN is false.
TEST(LongitudeWrap, ABoxWithItsWestEdgeEastOfItsEastEdgeCrosses180) {
    struct Case {
        const char* what;
        GeoBox given;
        GeoBox across;
    };
    const std::vector<Case> cases = {
        {"an ordinary box", {129.5, 30.8, 142.55, 44.2}, {129.5, 30.8, 142.55, 44.2}},
        {"across 180°", {179, -1, -179, 1}, {179, -1, 181, 1}},
        {"across 180° by halves", {179.5, -0.5, -179.5, 0.5}, {179.5, -0.5, 180.5, 0.5}},
        {"a raster across 180°", {170, -50, -170, -30}, {170, -50, 190, -30}},
        {"counted 0..360", {0, -90, 360, 90}, {0, -90, 360, 90}},
        {"west of Greenwich", {-10, -45.5, -5, -40}, {-10, -45.5, -5, -40}},
        {"no width is left to the box's checks", {12, 0, 12, 1}, {12, 0, 12, 1}},
        {"an edge that is not a number", {kNaN, 0, 10, 1}, {kNaN, 0, 10, 1}},
    };
    for (const Case& c : cases) {
        const GeoBox across = orolune::grid::boxAcross180(c.given);
        // West and east go through sameEdge for the NaN case; south and north never change, so
        // plain equality suffices.
        EXPECT_TRUE(sameEdge(across.west, c.across.west)) << c.what;
        EXPECT_EQ(across.south, c.across.south) << c.what;
        EXPECT_TRUE(sameEdge(across.east, c.across.east)) << c.what;
        EXPECT_EQ(across.north, c.across.north) << c.what;
    }
}

// The result is the longitude moved by whole turns to lie within half a turn of the reference. For
// example, -179 near 179.9 is 358.9 away, and one turn added gives 181; -1075 plus three turns
// gives 5.
TEST(LongitudeWrap, ALongitudeIsTakenWithinHalfATurnOfAnother) {
    struct Case {
        const char* what;
        double longitude, reference;
        double near;
    };
    const std::vector<Case> cases = {
        {"already near", 10, 20, 10},
        {"181 °E is -179 °E", 181, 0, -179},
        {"over 180° eastward", -179, 179.9, 181},
        {"over 180° westward", 179, -179.5, -181},
        {"a turn and a bit", 365, 0, 5},
        {"near a reference two turns east", 5, 720, 725},
        {"three turns west", -1075, 0, 5},
    };
    // DOUBLE_EQ allows a few units of rounding from adding or subtracting 360.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(orolune::grid::longitudeNear(c.longitude, c.reference), c.near) << c.what;
}

}  // namespace
