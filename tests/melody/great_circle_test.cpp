// Ground lengths between places: the haversine on the earth's mean radius.
#include "melody/great_circle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using orolune::melody::LonLat;

// One degree of a great circle on the Earth's mean radius, 6371.0088 km.
constexpr double kKmPerDegree = 111.19508;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Case {
    const char* what;
    LonLat a, b;
    double km;  // not a number: no distance
    double tolerance;
};

double both(const LonLat& a, const LonLat& b) {
    return orolune::melody::greatCircleKm(a, orolune::melody::cosLatitude(a), b,
                                          orolune::melody::cosLatitude(b));
}

TEST(GreatCircle, DistancesBetweenPlaces) {
    const std::vector<Case> cases = {
        {"one place", {138, 35}, {138, 35}, 0, 1e-9},
        {"a degree along a meridian", {138, 35}, {138, 36}, kKmPerDegree, 1e-4},
        {"a degree along the equator", {0, 0}, {1, 0}, kKmPerDegree, 1e-4},
        {"at 60° a degree of longitude is about half as long", {10, 60}, {11, 60}, 55.5975, 1e-3},
        {"across 180°, the short way", {179.5, 0}, {-179.5, 0}, kKmPerDegree, 1e-4},
        {"half the Earth's circumference, pole to pole", {0, 90}, {0, -90}, 20015.1144, 1e-3},
        // The profile table's formula let rounding carry the haversine below 0
        // for a place given past the pole and the same place given the usual
        // way, and had no distance; the route's clamps it.
        {"one place, once given past the pole", {0, 100}, {180, 80}, 0, 1e-3},
        // The profile table's formula took a coordinate that is not a number
        // for half the circumference; the route's has no distance.
        {"a longitude that is not a number", {kNaN, 0}, {1, 0}, kNaN, 0},
        {"a latitude that is not a number", {0, kNaN}, {1, 0}, kNaN, 0},
        {"an infinite longitude", {kInfinity, 0}, {1, 0}, kNaN, 0},
        {"an infinite latitude", {0, -kInfinity}, {1, 0}, kNaN, 0},
    };
    for (const Case& c : cases) {
        for (const double km : {orolune::melody::greatCircleKm(c.a, c.b),
                                orolune::melody::greatCircleKm(c.b, c.a), both(c.a, c.b)}) {
            if (std::isnan(c.km))
                EXPECT_TRUE(std::isnan(km)) << c.what << ": " << km;
            else
                EXPECT_NEAR(km, c.km, c.tolerance) << c.what;
        }
    }
}

}  // namespace
