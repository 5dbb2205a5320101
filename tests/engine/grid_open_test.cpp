// Opening the grid never blocks, and only a regular file (reached directly or
// through symbolic links) is taken as the grid: anything else is refused as a
// missing grid would be.
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/orolib.h"
#include "tests/engine/grid_file.h"
#include "tests/engine/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct OpenCase {
    const char* what;
    // Makes the thing called `name` in `folder`; returns the path to open.
    std::function<fs::path(const fs::path& folder)> make;
    double expected;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }

fs::path regularGrid(const fs::path& folder) {
    GridBytes(3).writeTo(folder / "grid.dat");
    return folder / "grid.dat";
}

fs::path fifo(const fs::path& folder) {
    const fs::path path = folder / "out.dat";
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
    return path;
}

fs::path linkTo(const fs::path& folder, const fs::path& target) {
    const fs::path path = folder / "link.dat";
    fs::create_symlink(target, path);
    return path;
}

const OpenCase kOpenCases[] = {
    {"regular file", regularGrid, 0.0},
    {"symbolic link to a regular file",
     [](const fs::path& folder) { return linkTo(folder, regularGrid(folder)); }, 0.0},
    {"FIFO without a writer", fifo, -1.0},
    {"symbolic link to a FIFO", [](const fs::path& folder) { return linkTo(folder, fifo(folder)); },
     -1.0},
    {"directory",
     [](const fs::path& folder) {
         fs::create_directory(folder / "out.dat");
         return folder / "out.dat";
     },
     -1.0},
    {"character device", [](const fs::path&) { return fs::path("/dev/null"); }, -1.0},
    {"symbolic link loop",
     [](const fs::path& folder) {
         fs::create_symlink(folder / "b.dat", folder / "a.dat");
         fs::create_symlink(folder / "a.dat", folder / "b.dat");
         return folder / "a.dat";
     },
     -1.0},
};

class GridOpenTest : public ::testing::TestWithParam<OpenCase> {
protected:
    void TearDown() override { CloseDataFile(); }
    TempDir dir_;
};

TEST_P(GridOpenTest, OpensOnlyARegularFileAndNeverWaits) {
    const OpenCase& c = GetParam();
    const fs::path path = c.make(dir_.path());

    // A grid already open is replaced whatever the outcome.
    ASSERT_EQ(OpenDataFile(regularGrid(dir_.path()).string().data()), 0.0);

    std::string name = path.string();
    auto opening = std::async(std::launch::async, [&name] { return OpenDataFile(name.data()); });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Blocked in open(): a writer releases it so that the test can end.
        const int writer = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
        opening.wait();
        if (writer >= 0) {
            ::close(writer);
        }
        FAIL() << c.what << ": OpenDataFile waited for the file";
    }
    EXPECT_EQ(opening.get(), c.expected) << c.what;
    if (c.expected == 0.0) {
        EXPECT_EQ(PointGetAltitude(1, 2), cellValue(1, 2)) << c.what;
    } else {
        EXPECT_EQ(PointGetAltitude(1, 2), -1) << c.what << ": the earlier grid must be gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, GridOpenTest, ::testing::ValuesIn(kOpenCases));

}  // namespace
