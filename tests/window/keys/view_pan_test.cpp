// Moving the view by a third of its size, held inside the grid.
#include "window/keys/view_pan.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The grid is 1360 columns by 1760 rows. With the view 1000..1300, a third is 100, and a full step
// would reach 1400. So the expected view stops at 1060..1360, which is a step of only 60.
constexpr double kColumns = 1360, kRows = 1760;

// The field what names the case. An empty to means pannedView must refuse the move. That happens
// when the view already touches the edge it would move towards, covers the whole grid, or already
// lies past that edge.
struct PanCase {
    const char* what;
    orolune::melody::View from;
    PanDirection direction;
    std::optional<orolune::melody::View> to;
};

class Pan : public testing::TestWithParam<PanCase> {};

TEST_P(Pan, MovesByAThirdWithinTheGrid) {
    const PanCase& c = GetParam();
    const std::optional<orolune::melody::View> moved =
        pannedView(c.from, c.direction, kColumns, kRows);
    // Presence is compared first, so c.to is read only when both sides hold a view.
    ASSERT_EQ(moved.has_value(), c.to.has_value());
    if (!moved)
        return;
    // The bounds are doubles, so a tolerance of a few units in the last place is allowed.
    EXPECT_DOUBLE_EQ(moved->xBegin, c.to->xBegin);
    EXPECT_DOUBLE_EQ(moved->yBegin, c.to->yBegin);
    EXPECT_DOUBLE_EQ(moved->xEnd, c.to->xEnd);
    EXPECT_DOUBLE_EQ(moved->yEnd, c.to->yEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Views, Pan,
    testing::Values(
        PanCase{
            "east by a third", {300, 600, 600, 900}, PanDirection::East, {{400, 600, 700, 900}}},
        PanCase{
            "west by a third", {300, 600, 600, 900}, PanDirection::West, {{200, 600, 500, 900}}},
        PanCase{
            "north by a third", {300, 600, 600, 900}, PanDirection::North, {{300, 500, 600, 800}}},
        PanCase{
            "south by a third", {300, 600, 600, 900}, PanDirection::South, {{300, 700, 600, 1000}}},
        PanCase{"east stops at the edge",
                {1000, 0, 1300, 300},
                PanDirection::East,
                {{1060, 0, 1360, 300}}},
        PanCase{
            "west stops at the edge", {60, 0, 360, 300}, PanDirection::West, {{0, 0, 300, 300}}},
        PanCase{
            "north stops at the edge", {0, 30, 300, 330}, PanDirection::North, {{0, 0, 300, 300}}},
        PanCase{"south stops at the edge",
                {0, 1500, 300, 1740},
                PanDirection::South,
                {{0, 1520, 300, 1760}}},
        PanCase{"at the east edge", {1060, 0, 1360, 300}, PanDirection::East, std::nullopt},
        PanCase{"at the north edge", {0, 0, 300, 300}, PanDirection::North, std::nullopt},
        PanCase{"whole grid east", {0, 0, 1360, 1760}, PanDirection::East, std::nullopt},
        PanCase{"whole grid west", {0, 0, 1360, 1760}, PanDirection::West, std::nullopt},
        PanCase{"whole grid north", {0, 0, 1360, 1760}, PanDirection::North, std::nullopt},
        PanCase{"whole grid south", {0, 0, 1360, 1760}, PanDirection::South, std::nullopt},
        // Mirrored: the screen's east is the view's end, here the smaller column.
        PanCase{"mirrored east", {600, 900, 300, 600}, PanDirection::East, {{500, 900, 200, 600}}},
        PanCase{"mirrored east at the edge", {300, 0, 0, 300}, PanDirection::East, std::nullopt},
        PanCase{
            "mirrored south", {0, 1760, 300, 1460}, PanDirection::South, {{0, 1660, 300, 1360}}},
        PanCase{
            "mirrored north at the edge", {0, 1760, 300, 1460}, PanDirection::North, std::nullopt},
        // Already past an edge: it does not move further out, nor back.
        PanCase{"beyond the east edge", {1200, 0, 1500, 300}, PanDirection::East, std::nullopt},
        PanCase{"beyond the east edge, west",
                {1200, 0, 1500, 300},
                PanDirection::West,
                {{1100, 0, 1400, 300}}},
        PanCase{"wider than the grid", {-100, 0, 1500, 300}, PanDirection::West, std::nullopt}),
    [](const testing::TestParamInfo<PanCase>& info) {
        // Parameter names in googletest may hold only letters, digits and underscores, so spaces
        // and the comma become underscores; "east stops at the edge" becomes
        // east_stops_at_the_edge. Every case's text differs, which keeps the names unique.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == ',')
                ch = '_';
        return name;
    });

}  // namespace
