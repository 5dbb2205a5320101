/*
 * Tests PointGetAltitude against a small grid file written by GridBytes. Each cell holds a 16-bit
 * value stored low byte first, and each row in the table is treated as 1360 cells. The fixture
 * writes the file, opens it with OpenDataFile before each test and closes it afterwards. A table
 * of (row, column) cases, run one per test and then all in one sequence, fixes which cell a lookup
 * reads or when it gives -1. Further tests cover reads past the end, closing, a missing file,
 * relative paths, reopening, and short or empty files.
 */
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "engine/orolib.h"
#include "tests/engine/grid_file.h"
#include "tests/engine/temp_dir.h"

namespace {

constexpr int kRows = 12;  // enough rows to step across; the engine never needs all 1760
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The copy into a local string gives OpenDataFile the mutable char buffer it takes, and keeps that
// buffer alive for the whole call.
double openGrid(const std::filesystem::path& path) {
    std::string name = path.string();
    return OpenDataFile(name.data());
}

class GridLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        GridBytes grid(kRows);
        grid.setBytes(2, 3, 0x34, 0x12);  // little-endian 0x1234
        grid.setBytes(2, 4, 0xFF, 0xFF);  // no data
        grid.setBytes(2, 5, 0xFE, 0xFF);  // the largest altitude
        grid.setBytes(2, 6, 0x00, 0x00);  // altitude 0, not "no data"
        path_ = dir_.path() / "out.dat";
        grid.writeTo(path_);
        // OpenDataFile returns 0.0 on success; a failed ASSERT here stops the test before any
        // lookup runs against a missing grid.
        ASSERT_EQ(openGrid(path_), 0.0);
    }
    // Closing here means the next test starts with no grid open; a close with no grid still
    // returns 0, as CloseDataFile's own test shows.
    void TearDown() override { CloseDataFile(); }

    TempDir dir_;
    std::filesystem::path path_;
};

// The altitude a lookup of the cell should give.
double altitude(int row, int column) { return cellValue(row, column); }

// One lookup: row and column are doubles, as PointGetAltitude takes them, and expected is the
// altitude or -1 for no data.
struct LookupCase {
    const char* what;
    double row;
    double column;
    double expected;
};

// Lets gtest name a failing case by its text and coordinates instead of dumping its raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.what << " (" << c.row << ", " << c.column << ")";
}

// The expected values follow one rule: cell index = trunc(row) × 1360 + trunc(column), and columns
// run on across rows. So (5, 1360) gives 6 × 1360, which is cell (6, 0). (1, 4087) gives 5447 = 4
// × 1360 + 7. (1579033, -2147483648) gives 2147484880 − 2147483648 = 1232, which is cell (0,
// 1232), even though the row product alone passes the 32-bit limit. A negative index, an index
// past the file, NaN or infinity gives -1.
const LookupCase kLookupCases[] = {
    {"first cell", 0, 0, altitude(0, 0)},
    {"end of the first row", 0, 1359, altitude(0, 1359)},
    {"last cell of the file", kRows - 1, 1359, altitude(kRows - 1, 1359)},
    {"low byte first", 2, 3, 4660},
    {"0xFFFF means no data", 2, 4, -1},
    {"0xFFFE is the largest altitude", 2, 5, 65534},
    {"0 is an altitude", 2, 6, 0},
    {"fractions truncate", 10.9, 20.9, altitude(10, 20)},
    {"negative fraction of a row truncates to 0", -0.5, 3, altitude(0, 3)},
    {"negative fraction of a column truncates to 0", 4, -0.99, altitude(4, 0)},
    {"column 1360 is the next row's first cell", 5, 1360, altitude(6, 0)},
    {"column -1 is the previous row's last cell", 5, -1, altitude(4, 1359)},
    {"column far right runs on across rows", 1, 1360 * 3 + 7, altitude(4, 7)},
    {"row -1.5 truncates to -1: negative offset", -1.5, 1359, -1},
    {"column -1 of row 0: negative offset", 0, -1, -1},
    {"row -1: negative offset", -1, 0, -1},
    {"first row past the file", kRows, 0, -1},
    {"past the file's last row through a column wrap", kRows - 1, 1360, -1},
    {"row 1760", 1760, 0, -1},
    {"row 1760, column 1360", 1760, 1360, -1},
    {"offset still within 32 bits, far past the end", 789000, 0, -1},
    {"offset beyond 32 bits", 789530, 0, -1},
    {"largest row", 2147483647.0, 0, -1},
    {"smallest row", -2147483648.0, 1359, -1},
    {"huge row balanced by a huge negative column", 1579033, -2147483648.0, altitude(0, 1232)},
    {"row beyond 32 bits", 2147483648.0, 0, -1},
    {"column beyond 32 bits", 0, 4294967296.0 + 5, -1},
    {"row not a number", kNaN, 0, -1},
    {"column not a number", 0, kNaN, -1},
    {"infinite row", kInfinity, 0, -1},
    {"minus infinite column", 3, -kInfinity, -1},
    {"huge row", 1e300, 0, -1},
};

// Mixing the fixture into the parameterised test gives every table case a freshly written and
// opened grid.
class GridLookupCaseTest : public GridLookupTest,
                           public ::testing::WithParamInterface<LookupCase> {};

TEST_P(GridLookupCaseTest, ReturnsTheCellsAltitudeOrMinusOne) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(PointGetAltitude(c.row, c.column), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cells, GridLookupCaseTest, ::testing::ValuesIn(kLookupCases));

TEST_F(GridLookupTest, AllCasesInOneSequenceGiveTheSameResults) {
    // Each lookup stands alone: running the whole table on one stream, failures
    // interleaved with successes, changes no result.
    for (int pass = 0; pass < 2; ++pass) {
        for (const LookupCase& c : kLookupCases) {
            EXPECT_EQ(PointGetAltitude(c.row, c.column), c.expected) << c.what;
        }
    }
}

// A lookup that fails past the end must not leave later reads failing, so failures and real cells
// alternate here.
TEST_F(GridLookupTest, LookupRightAfterReadingPastTheEndWorks) {
    EXPECT_EQ(PointGetAltitude(1760, 0), -1);
    EXPECT_EQ(PointGetAltitude(0, 0), cellValue(0, 0));
    EXPECT_EQ(PointGetAltitude(1760, 1360), -1);
    EXPECT_EQ(PointGetAltitude(kRows - 1, 1359), cellValue(kRows - 1, 1359));
}

// After a close, lookups find no grid, and a second close with nothing open still reports success.
TEST_F(GridLookupTest, CloseEndsLookupsAndCanBeRepeated) {
    EXPECT_EQ(CloseDataFile(), 0.0);
    EXPECT_EQ(PointGetAltitude(0, 0), -1);
    EXPECT_EQ(CloseDataFile(), 0.0);
}

// A failed open also drops the grid SetUp opened, so the lookup that follows has no data.
TEST_F(GridLookupTest, MissingFileFailsAndLeavesNoGrid) {
    EXPECT_EQ(openGrid(dir_.path() / "missing.dat"), -1.0);
    EXPECT_EQ(PointGetAltitude(0, 0), -1);
    EXPECT_EQ(CloseDataFile(), 0.0);
}

// The working directory is put back before any check, so a failing expectation cannot leave the
// process elsewhere. The lookup after the restore shows the file stays readable once opened.
TEST_F(GridLookupTest, PathIsUsedAsGivenRelativeToTheCurrentDirectory) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    char name[] = "out.dat";
    const double opened = OpenDataFile(name);
    std::filesystem::current_path(previous);
    EXPECT_EQ(opened, 0.0);
    EXPECT_EQ(PointGetAltitude(2, 3), 4660);
}

// Counts entries in /proc/self/fd. The iterator's own descriptor is counted in every call alike,
// so only differences between calls mean anything.
int openDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// The baseline is taken with no grid open. Exactly one descriptor above it after two opens means
// opening other.dat closed out.dat.
TEST_F(GridLookupTest, ReopeningSwitchesToTheNewFileAndClosesTheOld) {
    CloseDataFile();
    const int descriptorsWithoutGrid = openDescriptorCount();

    GridBytes other(2);
    other.setBytes(1, 0, 0x07, 0x00);
    const auto otherPath = dir_.path() / "other.dat";
    other.writeTo(otherPath);

    ASSERT_EQ(openGrid(path_), 0.0);
    ASSERT_EQ(openGrid(otherPath), 0.0);
    EXPECT_EQ(PointGetAltitude(1, 0), 7);
    EXPECT_EQ(PointGetAltitude(2, 3), -1);  // the other file has only two rows
    EXPECT_EQ(openDescriptorCount(), descriptorsWithoutGrid + 1);

    CloseDataFile();
    EXPECT_EQ(openDescriptorCount(), descriptorsWithoutGrid);
}

// Three rows minus one byte leave cell (2, 1359) with a single byte. It is looked up twice to show
// the short read does not spoil later lookups.
TEST(GridTruncatedFileTest, CellCutShortHasNoDataAndTheOneBeforeIsIntact) {
    TempDir dir;
    GridBytes grid(3);
    grid.truncateBy(1);  // odd length: the last cell has only its low byte
    const auto path = dir.path() / "cut.dat";
    grid.writeTo(path);
    ASSERT_EQ(openGrid(path), 0.0);

    EXPECT_EQ(PointGetAltitude(2, 1359), -1);
    EXPECT_EQ(PointGetAltitude(2, 1358), cellValue(2, 1358));
    EXPECT_EQ(PointGetAltitude(2, 1359), -1);
    EXPECT_EQ(PointGetAltitude(0, 0), cellValue(0, 0));
    CloseDataFile();
}

// A zero-byte file still opens with 0.0, but no offset falls inside it.
TEST(GridEmptyFileTest, EveryLookupHasNoData) {
    TempDir dir;
    const auto path = dir.path() / "empty.dat";
    GridBytes(0).writeTo(path);
    ASSERT_EQ(openGrid(path), 0.0);
    EXPECT_EQ(PointGetAltitude(0, 0), -1);
    EXPECT_EQ(PointGetAltitude(0, 1), -1);
    CloseDataFile();
}

}  // namespace
