// The launcher's choice of terrain: built-in terrains by name, rasters
// converted once into the user's data folder, the grid a user placed there
// before, and what it refuses.

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/terrain_test_support.h"

namespace orolune::launcher {
namespace {

namespace fs = std::filesystem;
using terrain::GeoBox;
using terrain::testing::northUpRaster;
using terrain::testing::ProcessResult;
using terrain::testing::readBytes;
using terrain::testing::runProcess;
using terrain::testing::TemporaryFolder;
using terrain::testing::TestRaster;
using terrain::testing::writeBytes;
using terrain::testing::writeGeoTiff;

// Kept in sorted order, because the desktop test compares this list with sorted action names.
const std::vector<std::string> kBuiltinNames{"alps", "japan", "nz"};

void writeExecutable(const fs::path& path, const std::string& text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    writeBytes(path, bytes);
    // Sets owner read, write and execute, so the launcher can run the script.
    fs::permissions(path, fs::perms::owner_all);
}

// Where a run of the launcher started the program; empty when it did not.
std::string startedIn(const ProcessResult& result) {
    // The fake program prints "STARTED " followed by its working directory; the rest of that line
    // is returned.
    const std::string mark = "STARTED ";
    const auto at = result.out.find(mark);
    if (at == std::string::npos) {
        return {};
    }
    // With no newline, find returns npos and the huge length makes substr stop at the end of the
    // output.
    return result.out.substr(at + mark.size(), result.out.find('\n', at) - at - mark.size());
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one byte after each match, so overlapping matches are counted too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class LauncherTerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PREFIX/bin/orolune and the converter beside it; the program and the
        // terrain choice in PREFIX/lib/orolune; the built-in terrains in
        // PREFIX/share/orolune/terrain.
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "lib" / "orolune");
        fs::create_directories(builtin);
        fs::copy_file(OROLUNE_LAUNCHER, prefix / "bin" / "orolune");
        fs::copy_file(OROLUNE_TERRAIN_CHOICE, prefix / "lib" / "orolune" / "terrain-choice");
        // A symlink to the real converter in bin, which is where the launcher looks beside itself.
        // TwoLaunchesAtOnceConvertOnce replaces it.
        fs::create_symlink(OROLUNE_TERRAIN_CONVERTER, prefix / "bin" / "orolune-terrain");
        // The fake program reports its working directory, and prints NO-GRID when no out.dat lies
        // there. Tests use this to see which folder was chosen and whether its grid was present.
        writeExecutable(prefix / "lib" / "orolune" / "Orolune",
                        "#!/bin/sh\necho \"STARTED $PWD\"\n[ -f out.dat ] || echo NO-GRID\n");
        for (const std::string& name : kBuiltinNames) {
            // The built-in terrains are links into the real terrain folder, so each test gets real
            // grids without copying them.
            fs::create_directory_symlink(fs::path(OROLUNE_BUILTIN_TERRAIN_DIR) / name,
                                         builtin / name);
        }

        TestRaster raster = northUpRaster(GeoBox{10.0, 40.0, 12.0, 42.0}, 40, 40);
        for (std::size_t i = 0; i < raster.cells.size(); ++i) {
            // The value depends on the column only: column 0 is −200 m, column 4 is 0 m and column
            // 39 is 1750 m.
            raster.cells[i] = double(i % 40) * 50.0 - 200.0;  // sea in the west, land rising east
        }
        ASSERT_NO_FATAL_FAILURE(writeGeoTiff(raster_, raster));
    }

    ProcessResult launch(std::vector<std::string> arguments,
                         std::map<std::string, std::string> environment = {}) {
        arguments.insert(arguments.begin(), (prefix / "bin" / "orolune").string());
        environment.emplace("OROLUNE_DATA_DIR", data.string());
        environment.emplace("HOME", (home.path()).string());
        return runProcess(arguments, environment);
    }

    // Everything under the data folder's terrains folder, sorted.
    std::vector<std::string> terrainsEntries() const {
        const fs::path terrains = data / "terrains";
        // Before any conversion the folder does not exist, which yields an empty list rather than
        // an error.
        if (!fs::exists(terrains)) {
            return {};
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(terrains)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The members are initialised in declaration order, so folder exists before prefix, builtin,
    // data and raster_ are built from it.
    TemporaryFolder folder;
    TemporaryFolder home;
    fs::path prefix = folder / "prefix";
    fs::path builtin = prefix / "share" / "orolune" / "terrain";
    fs::path data = folder / "data";
    fs::path raster_ = folder / "valley.tif";
};

TEST_F(LauncherTerrainTest, ListsEachBuiltinTerrainOnOneLine) {
    const ProcessResult result = launch({"--list-terrains"});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
    // Listing must not start the program.
    EXPECT_EQ(startedIn(result), "") << "listing starts nothing";
    struct Line {
        std::string name, mentions;
    };
    const std::vector<Line> expected{{"alps", "137.50-139.87 E, 34.46-36.95 N; 30 arc-seconds"},
                                     {"japan", "129.5-142.55 E, 30.8-44.2 N; 5 arc-minutes"},
                                     {"nz", "165.9-179.1 E, 47.5-34.2 S; 1 km"}};
    std::istringstream lines(result.out);
    std::string line;
    for (const Line& want : expected) {
        ASSERT_TRUE(std::getline(lines, line)) << result.out;
        EXPECT_EQ(line.substr(0, line.find(' ')), want.name) << line;
        EXPECT_NE(line.find(want.mentions), std::string::npos) << line;
    }
    // The three built-in names end the output, with nothing after them.
    EXPECT_FALSE(std::getline(lines, line)) << "one line per terrain: " << result.out;
}

// The launcher judges a built-in grid by its size, which must be the size of
// the grid that the program reads.
TEST(LauncherGridSize, IsTheSizeOfAWholeGrid) {
    std::ifstream script(OROLUNE_TERRAIN_CHOICE);
    ASSERT_TRUE(script) << OROLUNE_TERRAIN_CHOICE;
    const std::string setting = "orolune_grid_bytes=";
    std::string line, value;
    // The last line that assigns the setting wins, as it would when the shell runs the script.
    while (std::getline(script, line)) {
        if (line.starts_with(setting))
            value = line.substr(setting.size());
    }
    EXPECT_EQ(value, std::to_string(grid::kFileBytes));
}

// An installed about.txt reaches the terminal only as printable text: the
// escape sequences a terminal obeys lose their control characters, bytes
// that are not UTF-8 are left out, letters of any script are kept.
TEST_F(LauncherTerrainTest, ListsOnlyPrintableTextOfAnAboutFile) {
    struct Case {
        std::string about, listed;
    };
    const std::vector<Case> cases{
        {"\x1b[2J\x1b]0;title\x07"
         "Clear screen",
         "[2J]0;titleClear screen"},
        {"\xc2\x9b"
         "31mRed\xc2\x9d"
         "8;;x\xc2\x9c",
         "31mRed8;;x"},
        {"\x9b"
         "31mraw\xff\xfe bytes\xe6\x97",
         "31mraw bytes"},
        {"日本アルプスと富士山 \u2013 3776 m", "日本アルプスと富士山 \u2013 3776 m"},
        {"tab\there\rback\x7f\x08", "tab hereback"},
        {"first line\nsecond line\x1b[31m", "first line"},
    };
    // Each case becomes a terrain named "made<i>" with a working grid linked from japan, so it is
    // listed as usable with its about.txt.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const fs::path terrain = builtin / ("made" + std::to_string(i));
        fs::create_directory(terrain);
        fs::create_symlink(fs::path(OROLUNE_BUILTIN_TERRAIN_DIR) / "japan" / "out.dat",
                           terrain / "out.dat");
        writeBytes(terrain / "about.txt",
                   std::vector<unsigned char>(cases[i].about.begin(), cases[i].about.end()));
    }
    const ProcessResult result = launch({"--list-terrains"});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.err;
    std::map<std::string, std::string> listed;  // by name
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const auto end = line.find(' ');
        // The text after the name and its padding spaces is what the listing shows from about.txt.
        listed[line.substr(0, end)] = line.substr(line.find_first_not_of(' ', end));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(listed["made" + std::to_string(i)], cases[i].listed) << "case " << i;
    }
    // Beyond the expected texts, the whole output is scanned. No byte may be below 0x20 except
    // newline, no byte may be 0x7f, and no 0xc2 may be followed by 0x80–0x9f.
    for (std::size_t at = 0; at < result.out.size(); ++at) {
        const auto byte = static_cast<unsigned char>(result.out[at]);
        EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << int(byte) << " at " << at;
        EXPECT_NE(byte, 0x7f) << "at " << at;
        if (byte == 0xc2 && at + 1 < result.out.size()) {
            const auto next = static_cast<unsigned char>(result.out[at + 1]);
            EXPECT_FALSE(next >= 0x80 && next <= 0x9f) << "C1 control at " << at;
        }
    }
}

// A built-in terrain whose grid cannot be used whole is listed with the
// reason, and refused, by name and as the default, without starting anything.
TEST_F(LauncherTerrainTest, RefusesABuiltinTerrainWhoseGridIsNotWhole) {
    struct Case {
        std::string fault, reason;
    };
    const std::vector<Case> cases{
        {"missing", "its grid out.dat is missing"},
        {"empty", "its grid out.dat is empty"},
        {"cut short", "its grid out.dat is cut short (1000 of 4787200 bytes)"},
        {"a folder", "its grid out.dat is not a regular file"},
    };
    const auto wholeGrid = readBytes(fs::path(OROLUNE_BUILTIN_TERRAIN_DIR) / "japan" / "out.dat");
    for (const Case& c : cases) {
        // The japan folder is rebuilt for each case with only about.txt. The "missing" case adds
        // no out.dat, and the others add a broken one.
        const fs::path japan = builtin / "japan";
        fs::remove_all(japan);
        fs::create_directory(japan);
        writeBytes(japan / "about.txt", {'J', 'a', 'p', 'a', 'n', '\n'});
        if (c.fault == "empty")
            writeBytes(japan / "out.dat", {});
        else if (c.fault == "cut short")
            writeBytes(japan / "out.dat", {wholeGrid.begin(), wholeGrid.begin() + 1000});
        else if (c.fault == "a folder")
            fs::create_directory(japan / "out.dat");

        const ProcessResult listing = launch({"--list-terrains"});
        EXPECT_EQ(listing.exitCode, std::optional<int>(0)) << c.fault << listing.err;
        // The exact layout is checked, with the name padded and the reason ending the line. nz
        // must still follow on its own line.
        EXPECT_NE(listing.out.find("japan  unusable: " + c.reason + "\n"), std::string::npos)
            << c.fault << ": " << listing.out;
        EXPECT_NE(listing.out.find("\nnz     New Zealand"), std::string::npos)
            << c.fault << ": the others listed as ever: " << listing.out;

        for (const auto& arguments :
             std::vector<std::vector<std::string>>{{"--terrain", "japan"}, {}}) {
            const ProcessResult result = launch(arguments);
            EXPECT_EQ(result.exitCode, std::optional<int>(1)) << c.fault << result.err;
            EXPECT_NE(result.err.find("the built-in terrain japan cannot be used: " + c.reason),
                      std::string::npos)
                << c.fault << ": " << result.err;
            EXPECT_EQ(startedIn(result), "") << c.fault;
        }
    }
    // Refusing a built-in terrain must not create the data folder.
    EXPECT_FALSE(fs::exists(data)) << "nothing made in the data folder";
}

TEST_F(LauncherTerrainTest, StartsInTheFolderOfTheNamedTerrain) {
    for (const std::string& name : kBuiltinNames) {
        for (const auto& arguments :
             std::vector<std::vector<std::string>>{{"--terrain", name}, {"--terrain=" + name}}) {
            const ProcessResult result = launch(arguments);
            EXPECT_EQ(result.exitCode, std::optional<int>(0)) << arguments[0] << result.err;
            // The program must start in the linked path under share, not in the link's target.
            EXPECT_EQ(startedIn(result), (builtin / name).string()) << arguments[0];
            // The absence of NO-GRID shows that out.dat was present in the folder it started in.
            EXPECT_EQ(result.out.find("NO-GRID"), std::string::npos);
        }
    }
    EXPECT_FALSE(fs::exists(data)) << "a built-in terrain needs nothing in the data folder";
}

// The menu entry's actions: one per built-in terrain, each starting it.
TEST_F(LauncherTerrainTest, DesktopActionsStartEachBuiltinTerrain) {
    std::ifstream entry(OROLUNE_DESKTOP_ENTRY);
    ASSERT_TRUE(entry) << OROLUNE_DESKTOP_ENTRY;
    std::string line, group, actions;
    std::map<std::string, std::string> execOf;  // by group
    // A "[…]" line starts a group; each Exec= is kept under the group it appears in, and Actions=
    // holds the action names separated by ';'.
    while (std::getline(entry, line)) {
        if (line.starts_with("["))
            group = line;
        else if (line.starts_with("Actions="))
            actions = line.substr(8);
        else if (line.starts_with("Exec="))
            execOf[group] = line.substr(5);
    }
    EXPECT_EQ(execOf["[Desktop Entry]"], "orolune");

    std::vector<std::string> names;
    std::istringstream list(actions);
    for (std::string name; std::getline(list, name, ';');)
        names.push_back(name);
    // Sorted, because the order of the Actions list is not checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, kBuiltinNames);

    for (const std::string& name : names) {
        const std::string exec = execOf["[Desktop Action " + name + "]"];
        std::istringstream words(exec);
        std::vector<std::string> arguments;
        std::string word;
        // Exec is split on whitespace only, so arguments containing spaces or quotes would not
        // survive this parse.
        words >> word;
        ASSERT_EQ(word, "orolune") << exec;
        while (words >> word)
            arguments.push_back(word);
        const ProcessResult result = launch(arguments);
        EXPECT_EQ(result.exitCode, std::optional<int>(0)) << exec << ": " << result.err;
        EXPECT_EQ(startedIn(result), (builtin / name).string()) << exec;
    }
}

TEST_F(LauncherTerrainTest, DefaultIsJapanUnlessTheDataFolderHoldsAGrid) {
    EXPECT_EQ(startedIn(launch({})), (builtin / "japan").string());

    // A grid placed by hand in the data folder, as before built-in terrains.
    fs::create_directories(data);
    // A two-byte out.dat is enough here: a grid the user placed is chosen by its presence, unlike
    // a built-in grid, which is judged by its size.
    writeBytes(data / "out.dat", {1, 2});
    EXPECT_EQ(startedIn(launch({})), data.string());
    // An explicit --terrain still wins over a grid in the data folder.
    EXPECT_EQ(startedIn(launch({"--terrain", "alps"})), (builtin / "alps").string());

    // The same through XDG_DATA_HOME when OROLUNE_DATA_DIR names no folder.
    const fs::path xdg = folder / "xdg";
    fs::create_directories(xdg / "orolune");
    writeBytes(xdg / "orolune" / "out.dat", {1, 2});
    // An empty OROLUNE_DATA_DIR counts as unset, so XDG_DATA_HOME/orolune is used instead.
    EXPECT_EQ(startedIn(launch({}, {{"OROLUNE_DATA_DIR", ""}, {"XDG_DATA_HOME", xdg.string()}})),
              (xdg / "orolune").string());
    // With both empty, the launcher falls back to the empty HOME folder, finds no grid and takes
    // japan.
    EXPECT_EQ(startedIn(launch({}, {{"OROLUNE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}})),
              (builtin / "japan").string())
        << "nothing in ~/.local/share/orolune";
}

TEST_F(LauncherTerrainTest, BadArgumentsStartNothing) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string says;
    };
    // Exit 1 means a terrain that cannot be found or read; exit 2 means a malformed command line.
    // ".." is a folder, not a readable file.
    const std::vector<Case> cases{
        {{"--terrain", "nosuch"}, 1, "no built-in terrain or file named 'nosuch'"},
        {{"--terrain", "alps", "--box", "1,2,3,4"}, 2, "--box applies to a raster FILE"},
        {{"--box", "1,2,3,4"}, 2, "--box needs --terrain FILE"},
        {{"--terrain"}, 2, "usage"},
        {{"--fast"}, 2, "unknown argument '--fast'"},
        {{"--terrain", (folder / "missing.tif").string()}, 1, "is not a readable file"},
        {{"--terrain", ".."}, 1, "is not a readable file"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = launch(c.arguments);
        EXPECT_EQ(result.exitCode, std::optional<int>(c.exitCode)) << c.arguments[0];
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(startedIn(result), "") << c.arguments[0];
    }
    // An unknown name lists the built-in ones.
    const ProcessResult unknown = launch({"--terrain", "nosuch"});
    for (const std::string& name : kBuiltinNames) {
        // Each built-in name must begin a line of the error text and be followed by a space.
        EXPECT_NE(unknown.err.find("\n" + name + " "), std::string::npos) << unknown.err;
    }
    // No refusal may leave anything under terrains, not even the lock.
    EXPECT_EQ(terrainsEntries(), std::vector<std::string>{});
}

TEST_F(LauncherTerrainTest, ConvertsARasterOnceIntoAFolderOfItsOwn) {
    const ProcessResult first = launch({"--terrain", raster_.string()});
    ASSERT_EQ(first.exitCode, std::optional<int>(0)) << first.err;
    const fs::path converted = startedIn(first);
    EXPECT_EQ(converted.parent_path(), data / "terrains");
    // The folder is named after the raster's file name followed by a dash and more text, and it
    // must lie in the data folder's terrains.
    EXPECT_TRUE(converted.filename().string().starts_with("valley.tif-")) << converted;
    EXPECT_EQ(fs::file_size(converted / "out.dat"), grid::kFileBytes);
    // The header written beside the grid must record the raster's full extent, since no --box was
    // given.
    const auto box = grid::readGridHeader(converted / "out.dat");
    ASSERT_TRUE(box) << "no header beside the grid";
    EXPECT_EQ(std::vector<double>({box->west, box->south, box->east, box->north}),
              std::vector<double>({10, 40, 12, 42}));
    EXPECT_EQ(first.out.find("NO-GRID"), std::string::npos);
    // The converter's progress reaches the terminal.
    EXPECT_NE(first.err.find("resampling 0...10"), std::string::npos) << first.err;
    const auto firstGrid = readBytes(converted / "out.dat");

    // Unchanged: the same folder, not converted again.
    const auto writtenAt = fs::last_write_time(converted / "out.dat");
    const ProcessResult again = launch({"--terrain", raster_.string()});
    EXPECT_EQ(startedIn(again), converted.string());
    EXPECT_EQ(again.err.find("resampling"), std::string::npos) << again.err;
    EXPECT_EQ(fs::last_write_time(converted / "out.dat"), writtenAt);

    // Another box: another folder, another grid.
    const ProcessResult boxed = launch({"--terrain", raster_.string(), "--box", "11,40,12,41"});
    ASSERT_EQ(boxed.exitCode, std::optional<int>(0)) << boxed.err;
    EXPECT_NE(startedIn(boxed), converted.string());
    // A different box must yield a different folder and a different grid.
    EXPECT_NE(readBytes(fs::path(startedIn(boxed)) / "out.dat"), firstGrid);
    const auto smallerBox = grid::readGridHeader(fs::path(startedIn(boxed)) / "out.dat");
    ASSERT_TRUE(smallerBox);
    EXPECT_EQ(std::vector<double>(
                  {smallerBox->west, smallerBox->south, smallerBox->east, smallerBox->north}),
              std::vector<double>({11, 40, 12, 41}));

    // The file changed (same size, new time): converted again into a new folder.
    TestRaster higher = northUpRaster(GeoBox{10.0, 40.0, 12.0, 42.0}, 40, 40);
    std::fill(higher.cells.begin(), higher.cells.end(), 900.0);
    ASSERT_NO_FATAL_FAILURE(writeGeoTiff(raster_, higher));
    // The raster's time is set 5 s past the grid's, so the change is seen even if both writes
    // would fall on the same timestamp.
    fs::last_write_time(raster_, writtenAt + std::chrono::seconds(5));
    const ProcessResult changed = launch({"--terrain", raster_.string()});
    ASSERT_EQ(changed.exitCode, std::optional<int>(0)) << changed.err;
    EXPECT_NE(startedIn(changed), converted.string());
    EXPECT_NE(readBytes(fs::path(startedIn(changed)) / "out.dat"), firstGrid);
    // The original folder, the boxed folder, the folder for the changed raster, and the lock.
    EXPECT_EQ(terrainsEntries().size(), 4u) << ".conversion.lock and three folders";
}

TEST_F(LauncherTerrainTest, UnconvertibleRasterIsRefusedWithTheConvertersReason) {
    const fs::path junk = folder / "junk.tif";
    writeBytes(junk, {'n', 'o', 't', ' ', 'a', ' ', 'r', 'a', 's', 't', 'e', 'r'});
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string reason;
    };
    const std::vector<Case> cases{
        {{"--terrain", junk.string()}, 1, "cannot read elevation raster"},
        {{"--terrain", raster_.string(), "--box", "20,40,21,41"}, 1, "lies outside the raster"},
        {{"--terrain", raster_.string(), "--box", "11,40"}, 2, "--box wants WEST,SOUTH,EAST,NORTH"},
    };
    // What a launch killed outright in the middle of a conversion left behind.
    fs::create_directories(data / "terrains" / ".partial.killed");
    // A stale partial conversion. Every refused launch below must still remove it.
    writeBytes(data / "terrains" / ".partial.killed" / "out.dat", {1, 2, 3});
    for (const Case& c : cases) {
        const ProcessResult result = launch(c.arguments);
        EXPECT_EQ(result.exitCode, std::optional<int>(c.exitCode)) << c.arguments[1] << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("cannot be used as a terrain"), std::string::npos) << result.err;
        EXPECT_EQ(startedIn(result), "");
        // Nothing half made, the stale part gone: only the lock shared by all
        // conversions remains.
        EXPECT_EQ(terrainsEntries(), std::vector<std::string>{".conversion.lock"});
    }
}

TEST_F(LauncherTerrainTest, TwoLaunchesAtOnceConvertOnce) {
    // A converter that notes each run and takes its time before converting.
    const fs::path runs = folder / "converter-runs";
    // The link is removed first, because writing through it would overwrite the real converter.
    fs::remove(prefix / "bin" / "orolune-terrain");
    // The wrapper appends "run" to a file on each call and waits one second before handing over to
    // the real converter. This keeps the two launches overlapping.
    writeExecutable(prefix / "bin" / "orolune-terrain",
                    "#!/bin/sh\necho run >> '" + runs.string() + "'\nsleep 1\nexec '" +
                        OROLUNE_TERRAIN_CONVERTER + "' \"$@\"\n");

    // Both launches run at once on their own threads against the same raster and data folder.
    auto first = std::async(std::launch::async, [&] {
        return launch({"--terrain", raster_.string()});
    });
    auto second = std::async(std::launch::async, [&] {
        return launch({"--terrain", raster_.string()});
    });
    const ProcessResult a = first.get(), b = second.get();
    ASSERT_EQ(a.exitCode, std::optional<int>(0)) << a.err;
    ASSERT_EQ(b.exitCode, std::optional<int>(0)) << b.err;
    EXPECT_EQ(startedIn(a), startedIn(b));
    const auto noted = readBytes(runs);
    // Only one of the two launches ran the converter; the other waited and reused its folder.
    EXPECT_EQ(occurrences(std::string(noted.begin(), noted.end()), "run"), 1u);
    // One converted folder and the lock, with no partial leftovers.
    EXPECT_EQ(terrainsEntries().size(), 2u) << ".conversion.lock and one folder";
}

}  // namespace
}  // namespace orolune::launcher
