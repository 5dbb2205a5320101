// What the converter does with whatever already stands at its output paths:
// it replaces a regular file or nothing (links followed), and refuses, leaving
// everything as it was, anything else or one of the raster's own files.

#include <cerrno>
#include <cstring>
#include <functional>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "gridfile/grid_format.h"
#include "tests/platform/files/scratch_folder.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/terrain_test_support.h"

namespace orolune::terrain {
namespace {

using files::testing::folderPicture;
using files::testing::readText;
using files::testing::writeText;
using testing::northUpRaster;
using testing::ProcessResult;
using testing::runProcess;
using testing::TemporaryFolder;
using testing::TestRaster;
using testing::writeGeoTiff;

// West, south, east and north in degrees for every source made here.
const GeoBox kSourceBox{10.0, 40.0, 12.0, 42.0};

// Writes a 20 by 20 GeoTIFF over kSourceBox whose cells run 100, 101, up to 499, all land, so the
// converter always has something to encode.
void makeSource(const std::filesystem::path& path) {
    TestRaster raster = northUpRaster(kSourceBox, 20, 20);
    for (std::size_t i = 0; i < raster.cells.size(); ++i) {
        raster.cells[i] = 100.0 + double(i);
    }
    writeGeoTiff(path, raster);
}

// The same raster as an ESRI .bil with its .hdr beside it.
void makeBilSource(const std::filesystem::path& tif, const std::filesystem::path& bil) {
    // Makes the GeoTIFF first, then has GDAL's EHdr driver copy it to the .bil path, which puts a
    // .hdr beside it. Each ASSERT_TRUE returns from the helper early on failure.
    makeSource(tif);
    GDALAllRegister();
    std::unique_ptr<GDALDataset> from(GDALDataset::Open(tif.c_str(), GDAL_OF_RASTER));
    ASSERT_TRUE(from);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("EHdr");
    ASSERT_TRUE(driver);
    // The unique_ptr closes the copy when the helper returns, so its files are complete before the
    // converter runs.
    std::unique_ptr<GDALDataset> copy(
        driver->CreateCopy(bil.c_str(), from.get(), FALSE, nullptr, nullptr, nullptr));
    ASSERT_TRUE(copy);
}

// Makes a character device at path; false, with errno set, when mknod is not permitted.
bool makeDeviceNode(const std::filesystem::path& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// One arrangement of what stands at the output before the run, and the outcome expected from it.
struct OutputCase {
    const char* name;
    // Makes the source and whatever stands at the output; false when this
    // machine cannot (a device node needs root). Gives the source's name.
    std::function<bool(const TemporaryFolder&, std::string& source)> arrange;
    // Where the grid lands when the conversion goes through; null: refused.
    const char* gridLandsIn;
    // Part of the refusal's message.
    const char* mentions;

    friend void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }
};

// Makes source.tif in the folder and hands back its path; always returns true.
bool plainSource(const TemporaryFolder& folder, std::string& source) {
    source = (folder / "source.tif").string();
    makeSource(source);
    return true;
}

const OutputCase kOutputCases[] = {
    {"NothingThere", plainSource, "out.dat", nullptr},
    {"RegularFile",
     [](const TemporaryFolder& f, std::string& source) {
         // An old grid and an old header stand there as regular files, both to be replaced.
         writeText(f / "out.dat", "old grid");
         writeText(f / "out.hdr", "old header");
         return plainSource(f, source);
     },
     "out.dat", nullptr},
    {"LinkToRegularFile",
     [](const TemporaryFolder& f, std::string& source) {
         writeText(f / "kept.dat", "old grid");
         // A relative link target resolves from the link's folder, so the grid must land in
         // kept.dat through the link.
         std::filesystem::create_symlink("kept.dat", f / "out.dat");
         return plainSource(f, source);
     },
     "kept.dat", nullptr},
    {"LinkToNothing",
     [](const TemporaryFolder& f, std::string& source) {
         // The link points at nothing yet, and the grid is expected to be created at later.dat.
         std::filesystem::create_symlink("later.dat", f / "out.dat");
         return plainSource(f, source);
     },
     "later.dat", nullptr},
    {"DeviceNode",
     [](const TemporaryFolder& f, std::string& source) {
         // && stops at the first failed step, so a failed mknod makes arrange return false and the
         // case is skipped rather than failed.
         return plainSource(f, source) && makeDeviceNode(f / "out.dat");
     },
     nullptr, "character device"},
    {"LinkToDeviceNode",
     [](const TemporaryFolder& f, std::string& source) {
         std::filesystem::create_symlink("node", f / "out.dat");
         return plainSource(f, source) && makeDeviceNode(f / "node");
     },
     nullptr, "character device"},
    {"Fifo",
     [](const TemporaryFolder& f, std::string& source) {
         return plainSource(f, source) && ::mkfifo((f / "out.dat").c_str(), 0644) == 0;
     },
     nullptr, "FIFO"},
    {"HeaderIsAFifo",
     [](const TemporaryFolder& f, std::string& source) {
         // The grid path is a regular file but its header path is a FIFO; the whole conversion is
         // refused, old grid included.
         writeText(f / "out.dat", "old grid");
         return plainSource(f, source) && ::mkfifo((f / "out.hdr").c_str(), 0644) == 0;
     },
     nullptr, "FIFO"},
    {"Folder",
     [](const TemporaryFolder& f, std::string& source) {
         std::filesystem::create_directory(f / "out.dat");
         // A file inside the folder lets the snapshot show the refusal touched nothing within it.
         writeText(f / "out.dat" / "inside", "kept");
         return plainSource(f, source);
     },
     nullptr, "folder"},
    {"SourceItself",
     [](const TemporaryFolder& f, std::string& source) {
         source = (f / "out.dat").string();
         makeSource(source);
         return true;
     },
     nullptr, "a file of the elevation raster"},
    {"SourceUnderAnotherName",
     [](const TemporaryFolder& f, std::string& source) {
         plainSource(f, source);
         // A hard link gives the source a second name, so telling it apart from the output takes
         // more than comparing names.
         std::filesystem::create_hard_link(source, f / "out.dat");
         return true;
     },
     nullptr, "a file of the elevation raster"},
    {"LinkToSource",
     [](const TemporaryFolder& f, std::string& source) {
         plainSource(f, source);
         std::filesystem::create_symlink("source.tif", f / "out.dat");
         return true;
     },
     nullptr, "a file of the elevation raster"},
    {"HeaderIsTheRastersOwnHeader",
     // out.bil's header is out.hdr, the very name the grid's header would take.
     [](const TemporaryFolder& f, std::string& source) {
         // The source is out.bil, whose header is out.hdr, the same path the grid's header would
         // take.
         source = (f / "out.bil").string();
         makeBilSource(f / "made.tif", source);
         return true;
     },
     nullptr, "a file of the elevation raster"},
};

class ConverterOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ConverterOutputTest, ReplacesOnlyRegularFilesThatAreNotTheInput) {
    TemporaryFolder folder;
    std::string source;
    // Cleared so the skip message shows mknod's error and not a leftover one.
    errno = 0;
    if (!GetParam().arrange(folder, source)) {
        GTEST_SKIP() << "cannot make a device node here (mknod needs root: " << std::strerror(errno)
                     << ")";
    }
    // A snapshot of the folder, compared after a refusal to show nothing changed.
    const std::string before = folderPicture(folder.path());

    ProcessResult result =
        runProcess({OROLUNE_TERRAIN_CONVERTER, "--quiet", source, (folder / "out.dat").string()});

    if (GetParam().gridLandsIn) {
        ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
        // Sized at the path the grid lands in, which is the link's target when out.dat is a
        // symlink.
        EXPECT_EQ(std::filesystem::file_size(folder / GetParam().gridLandsIn), grid::kFileBytes);
        // The header always goes to out.hdr beside the named output and must begin with an ENVI
        // line.
        EXPECT_EQ(readText(folder / "out.hdr").rfind("ENVI\n", 0), 0u);
        // Temporary files are looked for as names starting with a dot; none may remain after
        // success.
        std::vector<std::string> entries = folder.entries();
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const std::string& name) { return name.front() == '.'; }),
                  0)
            << "a temporary file was left behind";
    } else {
        // A refusal exits 1 with exactly one line on stderr (its only newline is the last
        // character) and leaves the folder as it was.
        EXPECT_EQ(result.exitCode, std::optional<int>(1)) << result.err;
        EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
        EXPECT_EQ(folderPicture(folder.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, ConverterOutputTest, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A grid named with .hdr would take the very name of its own header, so it is refused and nothing
// is written.
TEST(ConverterOutputNameTest, GridNamedLikeItsHeaderIsRefused) {
    TemporaryFolder folder;
    std::string source;
    plainSource(folder, source);
    const std::string before = folderPicture(folder.path());
    ProcessResult result =
        runProcess({OROLUNE_TERRAIN_CONVERTER, source, (folder / "grid.hdr").string()});
    EXPECT_EQ(result.exitCode, std::optional<int>(1)) << result.err;
    EXPECT_NE(result.err.find("another extension"), std::string::npos) << result.err;
    EXPECT_EQ(folderPicture(folder.path()), before);
}

}  // namespace
}  // namespace orolune::terrain
