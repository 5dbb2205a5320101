// What a conversion stopped outright (a crash, a power loss) between its
// renames leaves, and what readers and the next conversion make of it: a new
// header beside the old grid is ignored, as it names another grid, and the
// hidden temporary files are removed by the next conversion.

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "platform/files/pending_file.h"
#include "tests/tools/terrain_test_support.h"
#include "tools/terrain/pending_grid_file.h"
#include "tools/terrain/terrain_conversion.h"

namespace orolune::terrain {
namespace {

using testing::northUpRaster;
using testing::readBytes;
using testing::TemporaryFolder;
using testing::TestRaster;
using testing::writeBytes;
using testing::writeGeoTiff;

const GeoBox kSourceBox{10.0, 40.0, 12.0, 42.0};

void makeSource(const std::filesystem::path& path, double lowest) {
    TestRaster raster = northUpRaster(kSourceBox, 20, 20);
    for (std::size_t i = 0; i < raster.cells.size(); ++i) {
        raster.cells[i] = lowest + double(i);
    }
    writeGeoTiff(path, raster);
}

class StoppedConversionTest : public ::testing::Test {
protected:
    void convert(const std::filesystem::path& source, std::optional<GeoBox> box = std::nullopt) {
        ConversionRequest request;
        request.source = source.string();
        request.box = box;
        request.output = output;
        const auto converted = convertTerrain(request);
        ASSERT_TRUE(converted) << converted.reason();
    }

    TemporaryFolder folder;
    std::filesystem::path output = folder / "out.dat";
};

TEST_F(StoppedConversionTest, NewHeaderBesideTheOldGridIsIgnored) {
    makeSource(folder / "first.tif", 100);
    makeSource(folder / "second.tif", 2000);
    convert(folder / "first.tif");
    const std::vector<unsigned char> firstGrid = readBytes(output);
    ASSERT_TRUE(grid::readGridHeader(output)) << "a grid beside its own header";

    // The second conversion renamed its header into place and stopped before
    // its grid's rename: the first grid stays beside the second header.
    convert(folder / "second.tif", GeoBox{10.5, 40.5, 11.5, 41.5});
    writeBytes(output, firstGrid);

    const grid::GridHeaderReading reading = grid::inspectGridHeader(output);
    EXPECT_FALSE(reading.box);
    ASSERT_TRUE(reading.ignoredBecause);
    EXPECT_NE(reading.ignoredBecause->find("written for another grid"), std::string::npos)
        << *reading.ignoredBecause;
}

// Runs `stop` in a child process, which ends (with _exit) without cleaning
// up, as a conversion killed outright does.
void runAndStopOutright(const std::function<void()>& stop) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        stop();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(StoppedConversionTest, StrayTemporariesAreRemovedByTheNextConversion) {
    makeSource(folder / "source.tif", 100);
    // A conversion that named both its temporary files, about to rename them.
    runAndStopOutright([this] {
        PendingGridFile grid(output);
        if (!grid.open() || !grid.write(std::vector<std::uint16_t>(grid::kCells, 7)) ||
            !grid.prepare()) {
            ::_exit(1);
        }
        files::PendingFile header(grid::headerPathFor(output));
        const std::string text = "ENVI\n";
        if (header.open() || header.write(std::as_bytes(std::span(text))) || header.prepare()) {
            ::_exit(1);
        }
        ::_exit(0);  // before either file would clean up after itself
    });
    // Files that only look alike stay.
    for (const char* name : {".out.dat.notes.tmp", ".other.dat.0123456789abcdef.tmp",
                             "out.dat.0123456789abcdef.tmp"}) {
        writeBytes(folder / name, {1});
    }
    const auto left = folder.entries();
    auto startingWith = [&left](const std::string& prefix) {
        return std::count_if(left.begin(), left.end(), [&prefix](const std::string& name) {
            return name.rfind(prefix, 0) == 0 && name.ends_with(".tmp");
        });
    };
    ASSERT_EQ(left.size(), 6u);
    ASSERT_EQ(startingWith(".out.dat."), 2) << "the grid's temporary file and a look-alike";
    ASSERT_EQ(startingWith(".out.hdr."), 1) << "the header's temporary file";

    convert(folder / "source.tif");
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{".other.dat.0123456789abcdef.tmp", ".out.dat.notes.tmp",
                                        "out.dat", "out.dat.0123456789abcdef.tmp", "out.hdr",
                                        "source.tif"}));
    EXPECT_TRUE(grid::readGridHeader(output));
}

}  // namespace
}  // namespace orolune::terrain
