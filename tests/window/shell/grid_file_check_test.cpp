// The one line the window writes when its grid cannot be used whole: which
// fault is named for which file, and that start-up writes it once and goes on.
#include "window/shell/grid_file_check.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/window_assembly.h"

namespace {

namespace fs = std::filesystem;

// Owns a uniquely named folder under the system temporary folder and removes it, with all it
// holds, when destroyed.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orolune-grid-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the buffer must be writable; a null result
        // means no folder was made.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Gives out.dat its owner permissions back first, since the unreadable case leaves it with
        // none; the error_code overloads keep the destructor from throwing when the file or folder
        // is absent.
        fs::permissions(path_ / "out.dat", fs::perms::owner_all, ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Writes count bytes of 0x01; for the checks here only the size matters.
void writeBytes(const fs::path& path, std::size_t count) {
    std::ofstream out(path, std::ios::binary);
    const std::string bytes(count, '\x01');
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One row of the fault table: how to make out.dat and the problem text expected back, or none for
// a usable grid.
struct FaultCase {
    const char* what;
    std::function<void(const fs::path& grid)> make;  // makes `grid` (out.dat)
    std::optional<std::string> expected;             // the problem, or none
    bool needsPermissionChecks = false;              // root reads whatever it likes
};

// Lets GoogleTest print a case by its description instead of its raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

const std::size_t kRowBytes = orolune::grid::kRowBytes;

// A grid is 1760 rows of 2720 bytes, 4787200 bytes in all; a file cut short is described by its
// whole rows, and bytes past the last whole row are not counted.
const FaultCase kFaultCases[] = {
    {"whole grid", [](const fs::path& grid) { writeBytes(grid, orolune::grid::kFileBytes); },
     std::nullopt},
    {"longer than a grid",
     [](const fs::path& grid) { writeBytes(grid, orolune::grid::kFileBytes + 10); }, std::nullopt},
    {"missing", [](const fs::path&) {}, "it does not exist"},
    {"empty", [](const fs::path& grid) { writeBytes(grid, 0); }, "it is empty"},
    {"a folder", [](const fs::path& grid) { fs::create_directory(grid); },
     "it is a folder, not a file"},
    {"a FIFO", [](const fs::path& grid) { ::mkfifo(grid.c_str(), 0600); },
     "it is a FIFO, not a regular file"},
    {"unreadable",
     [](const fs::path& grid) {
         writeBytes(grid, orolune::grid::kFileBytes);
         // The grid is whole, so the only fault left is that it cannot be read.
         fs::permissions(grid, fs::perms::none);
     },
     "it cannot be read: Permission denied", true},
    {"a symbolic link loop",
     [](const fs::path& grid) {
         // The first link is made dangling; the second closes the loop, each link naming the
         // other.
         fs::create_symlink(grid.parent_path() / "other.dat", grid);
         fs::create_symlink(grid, grid.parent_path() / "other.dat");
     },
     "its symbolic links lead round in a loop"},
    {"a symbolic link to nothing",
     [](const fs::path& grid) { fs::create_symlink(grid.parent_path() / "gone.dat", grid); },
     "it is a symbolic link to nothing"},
    {"a symbolic link to a whole grid",
     [](const fs::path& grid) {
         // The link is followed to a whole grid, so no problem is expected.
         writeBytes(grid.parent_path() / "real.dat", orolune::grid::kFileBytes);
         fs::create_symlink(grid.parent_path() / "real.dat", grid);
     },
     std::nullopt},
    {"half the rows and a bit", [](const fs::path& grid) { writeBytes(grid, 880 * kRowBytes + 7); },
     "it is cut short: it holds 880 whole rows of 1760"},
    {"one cell short of whole",
     [](const fs::path& grid) { writeBytes(grid, orolune::grid::kFileBytes - 2); },
     "it is cut short: it holds 1759 whole rows of 1760"},
    {"less than a row", [](const fs::path& grid) { writeBytes(grid, kRowBytes - 1); },
     "it is cut short: it holds 0 whole rows of 1760"},
};

class GridFileProblemTest : public testing::TestWithParam<FaultCase> {};

TEST_P(GridFileProblemTest, NamesTheFault) {
    const FaultCase& c = GetParam();
    // The permission case is skipped under root, where removing permissions does not stop reading.
    if (c.needsPermissionChecks && geteuid() == 0)
        GTEST_SKIP() << c.what << ": running as root, which reads any file";
    TempFolder folder;
    const fs::path grid = folder.path() / "out.dat";
    c.make(grid);
    // gridFileProblem gives an optional text, which is compared whole, empty or not, with the
    // expected one.
    EXPECT_EQ(gridFileProblem(grid), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Faults, GridFileProblemTest, testing::ValuesIn(kFaultCases));

// A file larger than a grid is used, but said to be larger; anything else
// that is not larger is no excess (its faults, if any, are problems above).
TEST(GridFileExcessTest, SaysHowFarAFileIsLargerThanAGrid) {
    struct Case {
        const char* what;
        std::uintmax_t bytes;  // the file's size; none when there is no file
        bool exists;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"whole grid", orolune::grid::kFileBytes, true, std::nullopt},
        {"cut short", orolune::grid::kFileBytes - 2, true, std::nullopt},
        {"empty", 0, true, std::nullopt},
        {"missing", 0, false, std::nullopt},
        {"one byte more", orolune::grid::kFileBytes + 1, true,
         "it holds 4787201 bytes, where a grid of 1360 x 1760 cells has 4787200"},
        {"50 MB", 50'000'000, true,
         "it holds 50000000 bytes, where a grid of 1360 x 1760 cells has 4787200"},
    };
    // Each case gets a fresh folder, so the missing case really has no out.dat.
    for (const Case& c : cases) {
        TempFolder folder;
        const fs::path grid = folder.path() / "out.dat";
        if (c.exists) {
            std::ofstream{grid};
            // resize_file extends the empty file to the wanted size without writing its bytes, so
            // the 50 MB case is cheap.
            fs::resize_file(grid, c.bytes);
        }
        EXPECT_EQ(gridFileExcess(grid), c.expected) << c.what;
    }
}

TEST(GridProblemLine, NamesFileFolderAndProblemOnOneLine) {
    const std::string line = gridProblemLine("out.dat", "/home/user/terrain", "it is empty");
    EXPECT_EQ(line,
              "Orolune: the grid out.dat in /home/user/terrain cannot be used whole: it is "
              "empty; the map shows sea where it has no altitudes");
}

// Start-up in a folder whose grid is faulty: one line on standard error, and
// the engine sees the same start-up as ever.
class StartUpReportTest : public testing::Test {
protected:
    // The window reads out.dat relative to the current folder, so each test runs inside its own
    // temporary folder.
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(folder_.path());
        engine_double::clearCalls();
    }
    // TearDown runs before folder_ is destroyed, so the old working folder is back before the
    // temporary one is removed.
    void TearDown() override { fs::current_path(previous_); }

    // Standard error is captured only around load, so the text returned is exactly what start-up
    // wrote.
    std::string startUpErrorOutput() {
        OroluneWindow window;
        testing::internal::CaptureStderr();
        window.load();
        const std::string written = testing::internal::GetCapturedStderr();
        window.unload();
        return written;
    }

    TempFolder folder_;
    fs::path previous_;
};

TEST_F(StartUpReportTest, FaultyGridIsReportedOnceAndStartUpGoesOn) {
    // 880 whole rows, half of 1760, give the cut-short line for 880 rows.
    writeBytes("out.dat", 880 * kRowBytes);
    const std::string written = startUpErrorOutput();
    const std::string folder = fs::current_path().string();
    EXPECT_EQ(written, gridProblemLine("out.dat", folder,
                                       "it is cut short: it holds 880 whole rows of 1760") +
                           "\n");
    const auto opens = engine_double::callsOf("OpenDataFile");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].text, "out.dat");
    // The same count of altitude lookups as for any start-up: a short grid changes the report, not
    // what the engine is asked.
    EXPECT_EQ(engine_double::callsOf("PointGetAltitude").size(), 346u * 442u);
}

TEST_F(StartUpReportTest, WholeGridIsNotReported) {
    writeBytes("out.dat", orolune::grid::kFileBytes);
    EXPECT_EQ(startUpErrorOutput(), "");
}

// A grid larger than a grid is used as ever, and said so in one line.
TEST_F(StartUpReportTest, OversizeGridIsUsedAndSaidInOneLine) {
    std::ofstream{"out.dat"};
    // 50000000 bytes, about ten times a grid, is reported as larger while start-up goes on as
    // ever.
    fs::resize_file("out.dat", 50'000'000);
    const std::string written = startUpErrorOutput();
    EXPECT_EQ(written, "Orolune: the grid out.dat in " + fs::current_path().string() +
                           " is larger than a grid: it holds 50000000 bytes, where a grid of "
                           "1360 x 1760 cells has 4787200; the map shows its first 4787200 "
                           "bytes\n");
    const auto opens = engine_double::callsOf("OpenDataFile");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(engine_double::callsOf("PointGetAltitude").size(), 346u * 442u);
}

// The header beside the grid: one line when it is there and ignored, none
// when it is usable, names no grid (as headers written before did) or is
// absent.
TEST_F(StartUpReportTest, IgnoredHeaderIsSaidInOneLine) {
    // The same 0x01 bytes that are written to out.dat below, so this fingerprint matches the grid
    // on disk.
    const std::string cells(orolune::grid::kFileBytes, '\x01');
    const auto own = orolune::grid::fingerprintOf(
        {reinterpret_cast<const unsigned char*>(cells.data()), cells.size()});
    const orolune::grid::GeoBox box{130, 30, 143.6, 47.6};
    const std::string prefix =
        "Orolune: the grid's header out.hdr in " + fs::current_path().string() + " is ignored: ";
    struct Case {
        const char* what;
        std::optional<std::string> header;
        std::string expected;
    };
    const Case cases[] = {
        {"no header", std::nullopt, ""},
        {"its own header", orolune::grid::headerText(box, own), ""},
        {"a header naming no grid", orolune::grid::headerText(box), ""},
        {"a header of another grid",
         orolune::grid::headerText(box, orolune::grid::GridFingerprint{own.bytes, own.crc32 ^ 1}),
         prefix + "it was written for another grid: it records a CRC-32 of " +
             [&] {
                 char text[16];
                 // Formats as 0x and eight hex digits; the 16-byte buffer holds those ten
                 // characters and the terminator.
                 std::snprintf(text, sizeof text, "0x%08x", own.crc32 ^ 1);
                 return std::string(text);
             }() +
             ", out.dat has " +
             [&] {
                 char text[16];
                 std::snprintf(text, sizeof text, "0x%08x", own.crc32);
                 return std::string(text);
             }() +
             "; the grid has no place on the earth\n"},
        {"a header that is not one", std::string("not a header\n"),
         prefix + "it is not an ENVI header; the grid has no place on the earth\n"},
    };
    // The grid is written once; only the header changes from case to case.
    std::ofstream("out.dat", std::ios::binary) << cells;
    for (const Case& c : cases) {
        // Any header left by the previous case is removed, so the no-header case really starts
        // without one.
        fs::remove("out.hdr");
        if (c.header)
            std::ofstream("out.hdr", std::ios::binary) << *c.header;
        EXPECT_EQ(startUpErrorOutput(), c.expected) << c.what;
    }
}

}  // namespace
