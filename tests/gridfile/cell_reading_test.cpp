// A cell read from an open grid file by its row and column: where it lies in
// the file, how it is stored, and where there is no such cell.
#include "gridfile/cell_reading.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "gridfile/grid_format.h"

namespace {

using namespace orolune::grid;

constexpr int kFileRows = 6;  // enough rows to step across; a reader never needs all 1760
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A value that names its cell, never the no-data mark, so a read of the
// wrong cell shows.
std::uint16_t named(int row, int column) {
    return static_cast<std::uint16_t>((row * kColumns + column) % 60000 + 1);
}

// A grid file of kFileRows whole rows and one byte of the next, open for
// reading, removed when the test ends.
class OpenGridFile {
public:
    OpenGridFile() {
        std::vector<unsigned char> bytes(kFileRows * kRowBytes + 1);
        for (int row = 0; row < kFileRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                storeCell(named(row, column), &bytes[(row * kColumns + column) * kCellBytes]);
            }
        }
        storeCell(0x1234, &bytes[(2 * kColumns + 3) * kCellBytes]);
        storeCell(kNoDataCell, &bytes[(2 * kColumns + 4) * kCellBytes]);
        storeCell(kHighestAltitude, &bytes[(2 * kColumns + 5) * kCellBytes]);
        storeCell(0, &bytes[(2 * kColumns + 6) * kCellBytes]);
        std::string name = (std::filesystem::temp_directory_path() / "orolune-cells-XXXXXX");
        descriptor_ = ::mkstemp(name.data());
        path_ = name;
        if (descriptor_ < 0 || ::write(descriptor_, bytes.data(), bytes.size()) !=
                                   static_cast<ssize_t>(bytes.size())) {
            ADD_FAILURE() << "cannot write the grid file " << name;
        }
    }
    ~OpenGridFile() {
        ::close(descriptor_);
        std::filesystem::remove(path_);
    }
    OpenGridFile(const OpenGridFile&) = delete;
    OpenGridFile& operator=(const OpenGridFile&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
    std::filesystem::path path_;
};

struct CellCase {
    const char* what;
    double row;
    double column;
    std::optional<std::uint16_t> altitude;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.what << " (" << c.row << ", " << c.column << ")";
}

const CellCase kCellCases[] = {
    {"first cell", 0, 0, named(0, 0)},
    {"end of the first row", 0, 1359, named(0, 1359)},
    {"last whole cell of the file", kFileRows - 1, 1359, named(kFileRows - 1, 1359)},
    {"low byte first", 2, 3, 0x1234},
    {"0xFFFF means no data", 2, 4, std::nullopt},
    {"0xFFFE is the largest altitude", 2, 5, kHighestAltitude},
    {"0 is an altitude", 2, 6, 0},
    {"fractions truncate", 4.9, 20.9, named(4, 20)},
    {"negative fraction of a row truncates to 0", -0.5, 3, named(0, 3)},
    {"column 1360 is the next row's first cell", 3, 1360, named(4, 0)},
    {"column -1 is the previous row's last cell", 3, -1, named(2, 1359)},
    {"row -1: before the file", -1, 0, std::nullopt},
    {"column -1 of row 0: before the file", 0, -1, std::nullopt},
    {"a cell cut short at the file's end", kFileRows, 0, std::nullopt},
    {"row 1760: past the file", 1760, 0, std::nullopt},
    {"offset beyond 32 bits", 789530, 0, std::nullopt},
    {"row not a number", kNaN, 0, std::nullopt},
    {"column not a number", 0, kNaN, std::nullopt},
    {"infinite row", kInfinity, 0, std::nullopt},
};

class CellReadingTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellReadingTest, ReadsTheCellsAltitudeOrNothing) {
    const CellCase& c = GetParam();
    OpenGridFile grid;
    EXPECT_EQ(readCellAltitude(grid.descriptor(), c.row, c.column), c.altitude) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cells, CellReadingTest, ::testing::ValuesIn(kCellCases));

TEST(CellReading, ReadsLeaveTheDescriptorsPositionAlone) {
    OpenGridFile grid;
    ASSERT_EQ(::lseek(grid.descriptor(), 0, SEEK_SET), 0);
    EXPECT_EQ(readCellAltitude(grid.descriptor(), 4, 7), named(4, 7));
    EXPECT_EQ(readCellAltitude(grid.descriptor(), 1760, 0), std::nullopt);
    EXPECT_EQ(::lseek(grid.descriptor(), 0, SEEK_CUR), 0);
}

}  // namespace
