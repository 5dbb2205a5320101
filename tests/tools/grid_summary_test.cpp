/*
 * Checks how summarizeGrid counts cells, no-data cells and the land's lowest and highest values,
 * and how describeSummary words the result. It also checks that ProgressLine prints each tenth of
 * progress once on one line. The printed helper captures that output through an in-memory stream.
 */
#include "tools/terrain/grid_summary.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "gridfile/grid_format.h"
#include "tools/terrain/progress_line.h"

namespace orolune::terrain {
namespace {

TEST(GridSummaryTest, RangeLeavesNoDataOut) {
    // 0 counts as land; only kNoDataCell is left out of the range.
    const std::uint16_t cells[] = {grid::kNoDataCell, 120, 0, grid::kNoDataCell, 3776, 15};
    GridSummary summary = summarizeGrid(cells);
    EXPECT_EQ(summary.cells, 6u);
    EXPECT_EQ(summary.noDataCells, 2u);
    EXPECT_EQ(summary.lowest, 0);
    EXPECT_EQ(summary.highest, 3776);
    EXPECT_DOUBLE_EQ(summary.noDataShare(), 2.0 / 6.0);
    // 2 of 6 cells is 33.33…%, shown with one decimal.
    EXPECT_EQ(describeSummary(summary), "min 0 m, max 3776 m, no data 33.3 %");
}

TEST(GridSummaryTest, RangeStartsFromFirstLandCell) {
    // The first cell has no data, so the range must begin at 500 m and not at the no-data value.
    const std::uint16_t cells[] = {grid::kNoDataCell, 500, 700};
    GridSummary summary = summarizeGrid(cells);
    EXPECT_EQ(summary.lowest, 500);
    EXPECT_EQ(summary.highest, 700);
}

TEST(GridSummaryTest, AllSeaSaysSo) {
    const std::uint16_t cells[] = {grid::kNoDataCell, grid::kNoDataCell};
    GridSummary summary = summarizeGrid(cells);
    EXPECT_DOUBLE_EQ(summary.noDataShare(), 1.0);
    EXPECT_EQ(describeSummary(summary), "no land at all, no data 100 %");
}

std::string printed(const std::function<void(ProgressLine&)>& use) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    {
        // The inner scope ends the ProgressLine before fclose, so anything its destructor writes
        // is captured.
        ProgressLine line(stream, "resampling");
        use(line);
    }
    // buffer and size are only final once the memory stream is closed.
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

TEST(ProgressLineTest, ShowsEachTenthOnceOnOneLine) {
    std::string text = printed([](ProgressLine& line) {
        // Repeated values print nothing new. The jump from 0.35 to 0.99 prints every tenth it
        // passes, 40 through 90.
        for (double done : {0.0, 0.05, 0.1, 0.1, 0.35, 0.99, 1.0, 1.0}) {
            line.update(done);
        }
        line.finish();
    });
    EXPECT_EQ(text, "resampling 0...10...20...30...40...50...60...70...80...90...100 done\n");
}

TEST(ProgressLineTest, PrintsNothingWithoutProgress) {
    EXPECT_EQ(printed([](ProgressLine& line) { line.finish(); }), "");
}

}  // namespace
}  // namespace orolune::terrain
