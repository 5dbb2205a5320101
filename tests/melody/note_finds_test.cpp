// Whether a position or a view lies on the grid, and what each note's sample
// found, as the profile table, the screen reader and the command all tell
// it: one rule for every sample, a lookup's truncation toward zero included.
#include "melody/note_finds.h"

#include <gtest/gtest.h>
#include <vector>

#include "melody/note_places.h"
#include "melody/profile.h"

namespace {

using orolune::melody::GridPoint;
using orolune::melody::NoteFind;
using orolune::melody::NoteFinds;
using orolune::melody::SampleKind;
using orolune::melody::View;

// The last row and column are on the grid; a position just before the first
// is too, since the lookup truncates it to cell 0 (a sample there is sea, not
// no data, whichever part tells it).
TEST(GridCover, TheGridHoldsTheCellsALookupTruncatesInto) {
    struct Case {
        GridPoint point;
        bool inGrid;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},          {{1359.9, 1759.9}, true}, {{-0.5, 10}, true},  {{10, -0.9}, true},
        {{-1, 10}, false},       {{10, -1}, false},        {{1360, 10}, false}, {{10, 1760}, false},
        {{-5000, -5000}, false}, {{1359, 1759}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orolune::melody::liesInGrid(c.point), c.inGrid)
            << c.point.column << "," << c.point.row;
}

// A view meets the grid when any part of it, edges included, lies on its
// cells, mirrored or not.
TEST(GridCover, AViewMeetsTheGridWhenAnyPartOfItLiesOnTheCells) {
    struct Case {
        View view;
        bool meets;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1360, 1760}, true},
        {{-100, -100, 0, 0}, true},  // touches the first cell's corner
        {{1359.5, 1759.5, 2000, 2000}, true},
        {{1360, 0, 1500, 100}, false},      // starts at the grid's east edge
        {{0, 1760, 100, 1800}, false},      // starts at its south edge
        {{-10, -10, -0.001, 100}, false},   // just west of it
        {{1500, 100, 1300, 50}, true},      // mirrored, reaching back onto it
        {{2000, 2000, 1400, 1800}, false},  // mirrored, wholly beyond
    };
    for (const Case& c : cases)
        EXPECT_EQ(orolune::melody::viewMeetsGrid(c.view), c.meets)
            << c.view.xBegin << "," << c.view.yBegin << " " << c.view.xEnd << "," << c.view.yEnd;
}

// Over a view's diagonal: an altitude; no altitude on the grid is sea; off
// it, no data.
TEST(NoteFinds, AViewsNotesFindAltitudeSeaOrNoData) {
    // 345 pixels; note k reads sample round(k × 345 / 16): 0, 22, 43, ...
    // The view starts half a cell west of the grid: the first note's cell
    // truncates to column 0 and lies on it; a view far west lies off it.
    std::vector<double> samples(346, 1000);
    samples[22] = -1;    // note 2: sea
    samples[43] = 3999;  // note 3: the highest altitude there is
    samples[65] = 4000;  // note 4: above it, no altitude
    const NoteFinds onGrid = orolune::melody::viewNoteFinds({-0.5, 0, 344.5, 345}, 345, samples);
    EXPECT_EQ(onGrid[0].kind, SampleKind::Altitude);
    EXPECT_EQ(onGrid[0].altitude, 1000);
    EXPECT_EQ(onGrid[1].kind, SampleKind::Sea);
    EXPECT_EQ(onGrid[2].kind, SampleKind::Altitude);
    EXPECT_EQ(onGrid[2].altitude, 3999);
    EXPECT_EQ(onGrid[3].kind, SampleKind::Sea);

    std::vector<double> none(346, -1);
    const NoteFinds offGrid =
        orolune::melody::viewNoteFinds({-2000, -2000, -1655, -1655}, 345, none);
    for (const NoteFind& find : offGrid)
        EXPECT_EQ(find.kind, SampleKind::NoData);

    // A profile cut short (the widest maps keep fewer samples than pixels):
    // past its end a note has no altitude, and its cell decides as always.
    const NoteFinds cut =
        orolune::melody::viewNoteFinds({0, 0, 345, 345}, 345, {samples.data(), 30});
    EXPECT_EQ(cut[1].kind, SampleKind::Sea);
    EXPECT_EQ(cut[2].kind, SampleKind::Sea);
    const NoteFinds cutOff =
        orolune::melody::viewNoteFinds({-2000, 0, -1655, 345}, 345, {samples.data(), 30});
    EXPECT_EQ(cutOff[15].kind, SampleKind::NoData);
}

// Along a route the sample's own place decides between sea and no data.
TEST(NoteFinds, ARoutesNotesFindAltitudeSeaOrNoData) {
    orolune::melody::RouteProfile route;
    for (int i = 0; i <= 345; ++i) {
        route.profile.samples.push_back(i == 22 || i == 43 ? -1 : 500);
        route.along.push_back({0, 0, 0, i != 43});
    }
    const NoteFinds finds = orolune::melody::routeNoteFinds(route, 345);
    EXPECT_EQ(finds[0].kind, SampleKind::Altitude);
    EXPECT_EQ(finds[0].altitude, 500);
    EXPECT_EQ(finds[1].kind, SampleKind::Sea);
    EXPECT_EQ(finds[2].kind, SampleKind::NoData);

    route.profile.samples.resize(100);
    EXPECT_EQ(orolune::melody::routeNoteFinds(route, 345)[15].kind, SampleKind::NoData);
    EXPECT_EQ(NoteFinds{}[0].kind, SampleKind::NotSampled) << "the start-up scale";
}

}  // namespace
