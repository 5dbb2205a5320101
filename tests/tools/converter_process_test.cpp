// The converter as a program: exit codes, messages, and what it leaves on disk.

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

#include "gridfile/grid_format.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/terrain_test_support.h"

namespace orolune::terrain {
namespace {

using testing::northUpRaster;
using testing::ProcessLimits;
using testing::ProcessResult;
using testing::readBytes;
using testing::runProcess;
using testing::TemporaryFolder;
using testing::TestRaster;
using testing::writeBytes;
using testing::writeGeoTiff;

// Bytes placed at out.dat before each test, so any change by the converter shows.
const std::vector<unsigned char> kOldGrid = {'o', 'l', 'd', ' ', 'g', 'r', 'i', 'd'};

// Fixture: a fresh folder with source.tif and an old out.dat; the converter runs as a separate
// process.
class ConverterProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestRaster raster = northUpRaster(GeoBox{10.0, 40.0, 12.0, 42.0}, 40, 40);
        for (std::size_t i = 0; i < raster.cells.size(); ++i) {
            // Each cell depends only on its column: column 0 is -200 m, column 4 is 0, column 39
            // is 39*50-200 = 1750 m, the maximum the summary must report.
            raster.cells[i] =
                double(i % 40) * 50.0 - 200.0;  // sea in the west, land rising eastwards
        }
        ASSERT_NO_FATAL_FAILURE(writeGeoTiff(source, raster));
        writeBytes(output, kOldGrid);
    }

    // Puts the converter's path first as argv[0]; by default no limits are set.
    ProcessResult run(std::vector<std::string> arguments, const ProcessLimits& limits = {}) {
        arguments.insert(arguments.begin(), OROLUNE_TERRAIN_CONVERTER);
        return runProcess(arguments, {}, limits);
    }

    // The folder holds the source and the old grid, untouched, and nothing else.
    void expectNothingWritten() {
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"out.dat", "source.tif"}));
        EXPECT_EQ(readBytes(output), kOldGrid);
    }

    // folder must stay declared before source and output, because members initialize in
    // declaration order and theirs use folder.
    TemporaryFolder folder;
    std::filesystem::path source = folder / "source.tif";
    std::filesystem::path output = folder / "out.dat";
};

// Expects the summary as a single line on stdout and progress on stderr.
TEST_F(ConverterProcessTest, WritesGridAndOneLineSummary) {
    ProcessResult result = run({source.string(), output.string()});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
    EXPECT_EQ(std::filesystem::file_size(output), grid::kFileBytes);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"out.dat", "out.hdr", "source.tif"}));
    EXPECT_NE(result.out.find("out.hdr"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("resampling 0...10"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("100 done"), std::string::npos) << result.err;
    ASSERT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    EXPECT_NE(result.out.find("max 1750 m, no data "), std::string::npos) << result.out;
}

// --quiet silences both streams but still writes a full grid.
TEST_F(ConverterProcessTest, QuietPrintsNothing) {
    ProcessResult result = run({"--quiet", source.string(), output.string()});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(std::filesystem::file_size(output), grid::kFileBytes);
}

TEST_F(ConverterProcessTest, HelpShowsUsage) {
    ProcessResult result = run({"--help"});
    EXPECT_EQ(result.exitCode, std::optional<int>(0));
    EXPECT_NE(result.out.find("Usage:"), std::string::npos);
    expectNothingWritten();
}

struct RefusalCase {
    const char* name;
    // A word starting "{folder}" is replaced by the folder path followed by the rest of the word.
    std::vector<std::string> arguments;  // {source} and {output} are filled in
    int exitCode;
    const char* mentions;

    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// Reuses the fixture, so each refusal starts from the same source and old grid.
class ConverterRefusalTest : public ConverterProcessTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ConverterRefusalTest, ExplainsAndWritesNothing) {
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        if (argument == "{source}") {
            arguments.push_back(source.string());
        } else if (argument == "{output}") {
            arguments.push_back(output.string());
        } else if (argument.rfind("{folder}", 0) == 0) {
            // 8 is the length of "{folder}", so "{folder}/missing.tif" becomes the folder path
            // plus "/missing.tif".
            arguments.push_back(folder.path().string() + argument.substr(8));
        } else {
            arguments.push_back(argument);
        }
    }
    ProcessResult result = run(arguments);
    // Usage errors are expected to exit 2 and read or write failures 1; either way stdout is empty
    // and the folder is untouched.
    EXPECT_EQ(result.exitCode, std::optional<int>(GetParam().exitCode));
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    expectNothingWritten();
}

// SourceIsNotARaster passes the old grid as the source; BoxAcross180OffTheRaster is a valid
// wrapping box that lies far from the raster's 10 to 12 degrees east.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterRefusalTest,
    ::testing::Values(
        RefusalCase{"MissingSource", {"{folder}/missing.tif", "{output}"}, 1, "cannot read"},
        RefusalCase{"SourceIsNotARaster", {"{output}", "{folder}/new.dat"}, 1, "cannot read"},
        RefusalCase{"BoxOutsideRaster",
                    {"--box", "100,0,101,1", "{source}", "{output}"},
                    1,
                    "outside the raster"},
        RefusalCase{
            "OutputFolderMissing", {"{source}", "{folder}/missing/out.dat"}, 1, "cannot write"},
        RefusalCase{"OutputIsAFolder", {"{source}", "{folder}"}, 1, "it is a folder"},
        RefusalCase{"NoOutput", {"{source}"}, 2, "output path"},
        RefusalCase{
            "UnknownOption", {"--fast", "{source}", "{output}"}, 2, "unknown option --fast"},
        RefusalCase{"BadBox", {"--box", "10,42,12,40", "{source}", "{output}"}, 2, "--box"},
        RefusalCase{"BoxAcross180OffTheRaster",
                    {"--box", "179,40,-179,41", "{source}", "{output}"},
                    1,
                    "outside the raster"},
        RefusalCase{"BadClip", {"--clip", "lots", "{source}", "{output}"}, 2, "--clip"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The grid is 4,787,200 bytes; a file-size limit of one megabyte stops the
// converter in the middle of writing it.
constexpr long kLimitMidWrite = 1L << 20;

// With the second ProcessLimits field true, the run is expected to die by SIGXFSZ, yet the old
// out.dat must be intact and no temporary left.
TEST_F(ConverterProcessTest, KilledMidWriteLeavesNoGridAndNoTemporary) {
    ProcessResult result =
        run({source.string(), output.string()}, ProcessLimits{kLimitMidWrite, true});
    EXPECT_EQ(result.signal, std::optional<int>(SIGXFSZ)) << result.err;
    expectNothingWritten();
}

// The same kill with no old grid: only source.tif may remain, so no partial grid is left in place
// of nothing.
TEST_F(ConverterProcessTest, KilledMidWriteOfNewGridLeavesNothing) {
    std::filesystem::remove(output);
    ProcessResult result =
        run({source.string(), output.string()}, ProcessLimits{kLimitMidWrite, true});
    EXPECT_EQ(result.signal, std::optional<int>(SIGXFSZ)) << result.err;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"source.tif"});
}

// With the second field false, the run is expected to exit 1 instead of dying, report "cannot
// write" and "nothing written", and leave the folder as it was.
TEST_F(ConverterProcessTest, FailedWriteIsReportedAndLeavesNoGrid) {
    ProcessResult result =
        run({source.string(), output.string()}, ProcessLimits{kLimitMidWrite, false});
    EXPECT_EQ(result.exitCode, std::optional<int>(1));
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("nothing written"), std::string::npos) << result.err;
    expectNothingWritten();
}

}  // namespace
}  // namespace orolune::terrain
