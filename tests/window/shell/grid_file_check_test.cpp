// The one line the window writes when its grid cannot be used whole: which
// fault is named for which file, and that start-up writes it once and goes on.
#include "window/grid_file_check.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/grid_format.h"
#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/conrtol.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orolune-grid-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::permissions(path_ / "out.dat", fs::perms::owner_all, ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void writeBytes(const fs::path& path, std::size_t count) {
    std::ofstream out(path, std::ios::binary);
    const std::string bytes(count, '\x01');
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct FaultCase {
    const char* what;
    std::function<void(const fs::path& grid)> make;  // makes `grid` (out.dat)
    std::optional<std::string> expected;             // the problem, or none
    bool needsPermissionChecks = false;              // root reads whatever it likes
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

const std::size_t kRowBytes = orolune::grid::kRowBytes;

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
         fs::permissions(grid, fs::perms::none);
     },
     "it cannot be read: Permission denied", true},
    {"a symbolic link loop",
     [](const fs::path& grid) {
         fs::create_symlink(grid.parent_path() / "other.dat", grid);
         fs::create_symlink(grid, grid.parent_path() / "other.dat");
     },
     "its symbolic links lead round in a loop"},
    {"a symbolic link to nothing",
     [](const fs::path& grid) { fs::create_symlink(grid.parent_path() / "gone.dat", grid); },
     "it is a symbolic link to nothing"},
    {"a symbolic link to a whole grid",
     [](const fs::path& grid) {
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
    if (c.needsPermissionChecks && geteuid() == 0)
        GTEST_SKIP() << c.what << ": running as root, which reads any file";
    TempFolder folder;
    const fs::path grid = folder.path() / "out.dat";
    c.make(grid);
    EXPECT_EQ(gridFileProblem(grid), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Faults, GridFileProblemTest, testing::ValuesIn(kFaultCases));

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
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(folder_.path());
        engine_double::clearCalls();
    }
    void TearDown() override { fs::current_path(previous_); }

    std::string startUpErrorOutput() {
        Conrtol window;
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
    writeBytes("out.dat", 880 * kRowBytes);
    const std::string written = startUpErrorOutput();
    const std::string folder = fs::current_path().string();
    EXPECT_EQ(written, gridProblemLine("out.dat", folder,
                                       "it is cut short: it holds 880 whole rows of 1760") +
                           "\n");
    const auto opens = engine_double::callsOf("OpenDataFile");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].text, "out.dat");
    EXPECT_EQ(engine_double::callsOf("PointGetAltitude").size(), 346u * 442u);
}

TEST_F(StartUpReportTest, WholeGridIsNotReported) {
    writeBytes("out.dat", orolune::grid::kFileBytes);
    EXPECT_EQ(startUpErrorOutput(), "");
}

}  // namespace
