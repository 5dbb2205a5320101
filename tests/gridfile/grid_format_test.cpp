// The grid file's cells: two bytes each, low byte first, whatever the host's
// byte order.
#include "gridfile/grid_format.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

using namespace orolune::grid;

struct CellCase {
    std::uint16_t value;
    unsigned char first, second;
};

class GridCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(GridCellTest, StoresLowByteFirstAndLoadsItBack) {
    const CellCase c = GetParam();
    // Pre-filled with 0xAA, so a store that leaves a byte unwritten fails.
    unsigned char bytes[kCellBytes] = {0xAA, 0xAA};
    storeCell(c.value, bytes);
    EXPECT_EQ(bytes[0], c.first);
    EXPECT_EQ(bytes[1], c.second);
    // Loads from its own array, so loading is checked apart from storing.
    const unsigned char stored[kCellBytes] = {c.first, c.second};
    EXPECT_EQ(loadCell(stored), c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, GridCellTest,
                         ::testing::Values(CellCase{0x1234, 0x34, 0x12}, CellCase{0, 0, 0},
                                           CellCase{kNoDataCell, 0xFF, 0xFF},
                                           CellCase{kHighestAltitude, 0xFE, 0xFF},
                                           CellCase{3776, 0xC0, 0x0E}));

TEST(GridFormatTest, AWholeFileIsEveryRowOfEveryColumn) {
    EXPECT_EQ(kRowBytes * kRows, kFileBytes);
    // 1360 columns × 1760 rows × 2 bytes = 4,787,200.
    EXPECT_EQ(kFileBytes, 4'787'200u);
}

}  // namespace
