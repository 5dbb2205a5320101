/*
 * Exercises PendingGridFile, which takes a grid of grid::kCells 16-bit cells through open, one or
 * more writes, then commit. Nothing may appear at the output path before a commit of a complete
 * grid. A commit replaces any file already there. An abandoned writer, a refused commit or a
 * failed last step must leave the folder as it was, with no extra entry. Paths that cannot be
 * written are refused by open itself, with the path named in the reason.
 */
#include "tools/terrain/pending_grid_file.h"

#include <fstream>
#include <gtest/gtest.h>

#include "gridfile/grid_format.h"
#include "tests/tools/terrain_test_support.h"

namespace orolune::terrain {
namespace {

using testing::readBytes;
using testing::TemporaryFolder;
using testing::writeBytes;

// 7919 is odd, so any 65536 consecutive indices get distinct values; a piece written out of place
// or twice changes what is read back.
std::vector<std::uint16_t> patternedGrid() {
    std::vector<std::uint16_t> cells(grid::kCells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<std::uint16_t>(i * 7919u);
    }
    return cells;
}

// Written to the output before some tests, so a failed or abandoned write can be shown to leave
// these bytes untouched.
const std::vector<unsigned char> kOldGrid = {'o', 'l', 'd'};

class PendingGridFileTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Each test has a folder of its own, so folder.entries() lists only what the writer left.
    std::filesystem::path output = folder / "out.dat";
};

// Cell n goes to bytes 2n and 2n+1, low byte first, with no header. Because the last cell of row 0
// lands at bytes 2718 and 2719, a row holds 1360 cells.
TEST_F(PendingGridFileTest, WritesCellsLittleEndianRowMajorWithoutHeader) {
    std::vector<std::uint16_t> cells(grid::kCells, 0);
    cells[0] = 0x1234;
    cells[grid::kColumns - 1] = 0xFEFF;           // row 0, last column
    cells[grid::kColumns] = 0x00AB;               // row 1, column 0
    cells[grid::kCells - 1] = grid::kNoDataCell;  // last cell

    PendingGridFile file(output);

    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(cells));
    ASSERT_TRUE(file.commit());

    std::vector<unsigned char> bytes = readBytes(output);
    // 1360 columns by 1760 rows, two bytes per cell.
    ASSERT_EQ(bytes.size(), 4787200u);
    EXPECT_EQ(bytes[0], 0x34);
    EXPECT_EQ(bytes[1], 0x12);
    EXPECT_EQ(bytes[2718], 0xFF);
    EXPECT_EQ(bytes[2719], 0xFE);
    EXPECT_EQ(bytes[2720], 0xAB);
    EXPECT_EQ(bytes[2721], 0x00);
    // kNoDataCell is written as two 0xFF bytes.
    EXPECT_EQ(bytes[4787198], 0xFF);
    EXPECT_EQ(bytes[4787199], 0xFF);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingGridFileTest, WritesInPiecesAsOneGrid) {
    std::vector<std::uint16_t> cells = patternedGrid();
    PendingGridFile file(output);
    ASSERT_TRUE(file.open());
    std::span<const std::uint16_t> all(cells);
    // Pieces cut at any cell count are appended in order; the committed file equals one write of
    // the whole grid.
    ASSERT_TRUE(file.write(all.first(1000)));
    ASSERT_TRUE(file.write(all.subspan(1000)));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(testing::readGrid(output), cells);
    // The fingerprint the header records is that of the bytes written.
    EXPECT_EQ(file.fingerprint(), grid::fingerprintOf(readBytes(output)));
}

TEST_F(PendingGridFileTest, NothingAppearsBeforeCommit) {
    PendingGridFile file(output);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(patternedGrid()));
    // After a full write without commit, neither the output nor any other entry is in the folder.
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(PendingGridFileTest, AbandonedWriteLeavesExistingGridAndNoTemporary) {
    writeBytes(output, kOldGrid);
    {
        PendingGridFile file(output);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(std::span<const std::uint16_t>(patternedGrid()).first(5000)));
    }
    EXPECT_EQ(readBytes(output), kOldGrid);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingGridFileTest, RefusesToCommitAnIncompleteGrid) {
    writeBytes(output, kOldGrid);
    {
        PendingGridFile file(output);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(
            file.write(std::span<const std::uint16_t>(patternedGrid()).first(grid::kCells - 1)));
        // One cell short of kCells, so commit fails and the old bytes stay.
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readBytes(output), kOldGrid);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingGridFileTest, CommitReplacesExistingGrid) {
    writeBytes(output, kOldGrid);
    std::vector<std::uint16_t> cells = patternedGrid();
    PendingGridFile file(output);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(cells));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(testing::readGrid(output), cells);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(PendingGridFileTest, FailedRenameLeavesNothingBehind) {
    // The final path turns into a folder with something in it while the grid
    // is written, so the last step cannot put the file in its place.
    PendingGridFile file(output);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(patternedGrid()));
    std::filesystem::create_directory(output);
    std::ofstream(output / "keep") << "x";
    // Commit fails, and the pending data is removed; the directory named out.dat is the only entry
    // left.
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.dat"});
    EXPECT_TRUE(std::filesystem::is_directory(output));
}

TEST_F(PendingGridFileTest, RelativeNameLandsInCurrentFolder) {
    auto previous = std::filesystem::current_path();
    // The working folder changes for the whole process; only EXPECTs are used before it is
    // restored, so a failure cannot skip the restore.
    std::filesystem::current_path(folder.path());
    {
        PendingGridFile file("out.dat");
        EXPECT_TRUE(file.open());
        EXPECT_TRUE(file.write(patternedGrid()));
        EXPECT_TRUE(file.commit());
    }
    std::filesystem::current_path(previous);
    // Checked through the absolute path, so the relative name resolved against the folder that was
    // current while the writer ran.
    EXPECT_EQ(std::filesystem::file_size(output), grid::kFileBytes);
}

struct UnwritableCase {
    const char* name;
    std::string relativeOutput;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableOutputTest : public ::testing::TestWithParam<UnwritableCase> {};

// Each case must fail at open, with the path named in the reason. The folder's entries, the empty
// a-folder and plain-file's bytes all stay as they were.
TEST_P(UnwritableOutputTest, IsRefusedAtOnceWithNothingWritten) {
    TemporaryFolder folder;
    writeBytes(folder / "plain-file", kOldGrid);
    std::filesystem::create_directory(folder / "a-folder");
    auto before = folder.entries();
    {
        PendingGridFile file(folder / GetParam().relativeOutput);
        const auto opened = file.open();
        ASSERT_FALSE(opened) << "accepted " << GetParam().relativeOutput;
        EXPECT_NE(opened.reason().find(GetParam().relativeOutput), std::string::npos)
            << opened.reason();
    }
    EXPECT_EQ(folder.entries(), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a-folder"));
    EXPECT_EQ(readBytes(folder / "plain-file"), kOldGrid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableOutputTest,
    ::testing::Values(UnwritableCase{"MissingFolder", "no-such-folder/out.dat"},
                      UnwritableCase{"PathIsAFolder", "a-folder"},
                      UnwritableCase{"FolderIsAFile", "plain-file/out.dat"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

// An empty path is refused at open.
TEST(PendingGridFileEmptyPathTest, IsRefused) {
    PendingGridFile file("");
    EXPECT_FALSE(file.open());
}

}  // namespace
}  // namespace orolune::terrain
