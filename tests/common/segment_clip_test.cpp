// The part of a segment inside a rectangle, edges included.
#include "common/segment_clip.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

using orolune::plane::clipSegment;
using orolune::plane::Rectangle;
using orolune::plane::Segment;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr Rectangle kSquare{0, 0, 10, 10};

struct ClipCase {
    const char* what;
    Segment segment;
    Rectangle rectangle;
    std::optional<Segment> inside;
};

TEST(SegmentClip, KeepsThePartInsideTheRectangle) {
    const std::vector<ClipCase> cases = {
        {"wholly inside", {1, 2, 3, 4}, kSquare, Segment{1, 2, 3, 4}},
        {"across from left to right", {-5, 5, 15, 5}, kSquare, Segment{0, 5, 10, 5}},
        {"across from right to left", {15, 5, -5, 5}, kSquare, Segment{10, 5, 0, 5}},
        {"in through a corner", {-5, -5, 5, 5}, kSquare, Segment{0, 0, 5, 5}},
        {"touching a corner only", {-5, 5, 5, -5}, kSquare, Segment{0, 0, 0, 0}},
        {"along an edge", {-5, 10, 15, 10}, kSquare, Segment{0, 10, 10, 10}},
        {"a point on an edge", {10, 3, 10, 3}, kSquare, Segment{10, 3, 10, 3}},
        {"a point inside", {4, 4, 4, 4}, kSquare, Segment{4, 4, 4, 4}},
        {"wholly left", {-5, 1, -1, 9}, kSquare, std::nullopt},
        {"past a corner", {-5, 4, 4, -5.5}, kSquare, std::nullopt},
        {"a point outside", {11, 4, 11, 4}, kSquare, std::nullopt},
        {"on a line that misses", {11, -20, 11, 20}, kSquare, std::nullopt},
        {"a long line cut to a small picture", {-1e12, 5, 1e12, 5}, kSquare, Segment{0, 5, 10, 5}},
        // A route's segment met the grid by these three, a painted line never
        // did: the route's clipping let a coordinate that is not a number
        // through, and took a rectangle with its edges the wrong way round
        // for the rectangle between them.
        {"a coordinate that is not a number", {kNaN, 5, 5, 5}, kSquare, std::nullopt},
        {"an infinite coordinate", {-kInfinity, 5, 5, 5}, kSquare, std::nullopt},
        {"edges the wrong way round", {5, 5, 6, 5}, {10, 0, 0, 10}, std::nullopt},
        {"edges the wrong way round, upright", {5, 5, 5, 6}, {0, 10, 10, 0}, std::nullopt},
    };
    for (const ClipCase& c : cases) {
        const std::optional<Segment> inside = clipSegment(c.segment, c.rectangle);
        ASSERT_EQ(inside.has_value(), c.inside.has_value()) << c.what;
        if (!inside)
            continue;
        EXPECT_DOUBLE_EQ(inside->x1, c.inside->x1) << c.what;
        EXPECT_DOUBLE_EQ(inside->y1, c.inside->y1) << c.what;
        EXPECT_DOUBLE_EQ(inside->x2, c.inside->x2) << c.what;
        EXPECT_DOUBLE_EQ(inside->y2, c.inside->y2) << c.what;
    }
}

}  // namespace
