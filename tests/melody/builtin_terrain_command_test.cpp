// orolune-melody on the built-in terrains: --terrain NAME reads the grid the
// launcher would start Orolune on, found where the launcher finds it (in the
// build, and installed), and --list-terrains prints the launcher's list.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/tools/process_runner.h"

namespace {

namespace fs = std::filesystem;
using orolune::terrain::testing::ProcessResult;
using orolune::terrain::testing::runProcess;

const char* command() { return std::getenv("OROLUNE_MELODY_COMMAND"); }

const fs::path kBuildTerrains = OROLUNE_BUILTIN_TERRAIN_DIR;

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

ProcessResult run(const std::string& program, std::vector<std::string> arguments,
                  const std::map<std::string, std::string>& environment = {}) {
    arguments.insert(arguments.begin(), program);
    return runProcess(arguments, environment);
}

// Two runs that print the same bytes and end the same way.
void expectSameRun(const ProcessResult& a, const ProcessResult& b, const std::string& what) {
    EXPECT_EQ(a.exitCode, b.exitCode) << what << ": " << a.err << " / " << b.err;
    EXPECT_EQ(a.out, b.out) << what;
    EXPECT_EQ(a.err, b.err) << what;
}

// The arguments after the choice of grid that each comparison runs with.
const std::vector<std::vector<std::string>> kPlays = {
    {"--view", "100,200,900,1500", "--json"},
    {"--view", "100,200,900,1500", "--absolute", "--instrument", "flute"},
    {"--box", "138.5,35.2,139.0,35.6", "--json"},
    {"--route", std::string(OROLUNE_ROUTE_FIXTURES) + "/yoshida_trail.gpx", "--json"},
};

// In the build, --terrain NAME plays the grid BUILD/terrain/NAME/out.dat:
// the same bytes as --grid naming that file, in either spelling of the
// option.
TEST(BuiltinTerrainCommand, PlaysTheGridOfTheTerrainNamed) {
    ASSERT_NE(command(), nullptr) << "OROLUNE_MELODY_COMMAND names the command";
    for (const std::vector<std::string>& play : kPlays) {
        std::vector<std::string> byGrid = {"--grid",
                                           (kBuildTerrains / "alps" / "out.dat").string()};
        byGrid.insert(byGrid.end(), play.begin(), play.end());
        const ProcessResult expected = run(command(), byGrid);
        ASSERT_EQ(expected.exitCode, 0) << play[0] << ": " << expected.err;
        for (const std::vector<std::string>& choice :
             std::vector<std::vector<std::string>>{{"--terrain", "alps"}, {"--terrain=alps"}}) {
            std::vector<std::string> byName = choice;
            byName.insert(byName.end(), play.begin(), play.end());
            expectSameRun(run(command(), byName), expected, choice[0] + " " + play[0]);
        }
    }
}

// A prefix laid out as the package installs Orolune: the launcher and
// orolune-melody in bin/, the program (a stand-in), the terrain choice and
// the route module in lib/orolune/, the built-in terrains in
// share/orolune/terrain/.
class InstalledTerrains : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(command(), nullptr) << "OROLUNE_MELODY_COMMAND names the command";
        fs::remove_all(folder);
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "lib" / "orolune");
        fs::create_directories(terrains);
        fs::copy_file(command(), melody);
        fs::copy_file(OROLUNE_LAUNCHER, launcher);
        fs::copy_file(OROLUNE_TERRAIN_CHOICE, prefix / "lib" / "orolune" / "terrain-choice");
        fs::copy_file(OROLUNE_ROUTE_MODULE,
                      prefix / "lib" / "orolune" / fs::path(OROLUNE_ROUTE_MODULE).filename());
        writeFile(prefix / "lib" / "orolune" / "Orolune", "#!/bin/sh\necho \"STARTED $PWD\"\n");
        fs::permissions(prefix / "lib" / "orolune" / "Orolune", fs::perms::owner_all);
        for (const char* name : {"alps", "japan", "nz"})
            fs::create_directory_symlink(kBuildTerrains / name, terrains / name);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A terrain of its own: its grid a link to japan's, and its about.txt.
    void addTerrain(const std::string& name, const std::string& about) {
        fs::create_directory(terrains / name);
        fs::create_symlink(kBuildTerrains / "japan" / "out.dat", terrains / name / "out.dat");
        writeFile(terrains / name / "about.txt", about);
    }

    std::map<std::string, std::string> environment(const std::string& locale = "C") const {
        return {{"LC_ALL", locale},
                {"HOME", folder.string()},
                {"OROLUNE_DATA_DIR", (folder / "data").string()}};
    }

    fs::path folder =
        fs::temp_directory_path() / ("orolune-melody-terrains-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path prefix = folder / "prefix";
    fs::path terrains = prefix / "share" / "orolune" / "terrain";
    fs::path melody = prefix / "bin" / "orolune-melody";
    fs::path launcher = prefix / "bin" / "orolune";
};

// Installed, --terrain NAME plays share/orolune/terrain/NAME/out.dat.
TEST_F(InstalledTerrains, PlaysTheInstalledGridOfTheTerrainNamed) {
    for (const std::vector<std::string>& play : kPlays) {
        std::vector<std::string> byGrid = {"--grid", (terrains / "alps" / "out.dat").string()};
        byGrid.insert(byGrid.end(), play.begin(), play.end());
        std::vector<std::string> byName = {"--terrain", "alps"};
        byName.insert(byName.end(), play.begin(), play.end());
        const ProcessResult expected = run(melody, byGrid);
        ASSERT_EQ(expected.exitCode, 0) << play[0] << ": " << expected.err;
        expectSameRun(run(melody, byName), expected, play[0]);
    }
}

// The list is the launcher's to the byte: the order, the padding of the
// names, about.txt's first line as printable text, and the reason a terrain
// cannot be used.
TEST_F(InstalledTerrains, ListsTheTerrainsAsTheLauncherDoes) {
    addTerrain("escapes",
               "\x1b[2J\x1b]0;title\x07"
               "Clear screen\n");
    addTerrain("c1",
               "\xc2\x9b"
               "31mRed\xc2\x9d"
               "8;;x\xc2\x9c");
    addTerrain("raw",
               "\x9b"
               "31mraw\xff\xfe bytes\xe6\x97");
    addTerrain("overlong",
               "a\xc0\x80"
               "b\xed\xa0\x80"
               "c\xf4\x90\x80\x80"
               "d\xf8\x88\x80\x80\x80");
    addTerrain("日本", "日本アルプスと富士山 \u2013 3776 m");
    addTerrain("tabs", "tab\there\rback\x7f\x08");
    addTerrain("lines", "first line\nsecond line\x1b[31m");
    addTerrain("a-rather-long-name", "long\n\n");
    addTerrain("Upper", "capital");
    addTerrain("odd\x01name\xff", "an odd name");
    addTerrain(".hidden", "not listed");
    addTerrain("noabout", "");
    fs::remove(terrains / "noabout" / "about.txt");
    fs::create_directory_symlink(terrains / "japan", terrains / "linked");
    writeFile(terrains / "plainfile", "not a terrain");
    fs::create_directory(terrains / "missing");
    fs::create_directory(terrains / "empty");
    writeFile(terrains / "empty" / "out.dat", "");
    fs::create_directory(terrains / "short");
    writeFile(terrains / "short" / "out.dat", std::string(1000, '\0'));
    fs::create_directories(terrains / "folder" / "out.dat");

    for (const char* locale : {"C", "C.UTF-8"}) {
        const ProcessResult listed = run(launcher, {"--list-terrains"}, environment(locale));
        ASSERT_EQ(listed.exitCode, 0) << locale << ": " << listed.err;
        ASSERT_NE(listed.out.find("\nnz     New Zealand"), std::string::npos) << listed.out;
        const ProcessResult ours = run(melody, {"--list-terrains"}, environment(locale));
        expectSameRun(ours, listed, locale);
    }
}

// A terrain whose grid is not whole is refused with the launcher's reason,
// and nothing is printed.
TEST_F(InstalledTerrains, RefusesATerrainAsTheLauncherDoes) {
    struct Case {
        std::string what, name;
    };
    fs::create_directory(terrains / "short");
    writeFile(terrains / "short" / "out.dat", std::string(1000, '\0'));
    fs::create_directory(terrains / "missing");
    const std::vector<Case> cases = {
        {"cut short", "short"},
        {"no grid", "missing"},
    };
    for (const Case& c : cases) {
        const ProcessResult launched = run(launcher, {"--terrain", c.name}, environment());
        ASSERT_EQ(launched.exitCode, 1) << c.what << ": " << launched.err;
        const ProcessResult ours =
            run(melody, {"--terrain", c.name, "--view", "0,0,9,9"}, environment());
        EXPECT_EQ(ours.exitCode, 1) << c.what;
        EXPECT_EQ(ours.out, "") << c.what;
        EXPECT_EQ(ours.err, "orolune-melody: " + launched.err.substr(launched.err.find(' ') + 1))
            << c.what;
    }
    // A name that is none of the terrains, or a path, is refused in one line.
    for (const char* name : {"nowhere", "../terrain/alps", ".", ""}) {
        const ProcessResult ours =
            run(melody, {"--terrain=" + std::string(name), "--view", "0,0,9,9"}, environment());
        EXPECT_EQ(ours.exitCode, *name ? 1 : 2) << name;
        EXPECT_EQ(ours.out, "") << name;
        EXPECT_NE(ours.err.find(*name ? "no built-in terrain named '" + std::string(name) + "'"
                                      : "--terrain needs a terrain's name"),
                  std::string::npos)
            << ours.err;
        EXPECT_EQ(std::count(ours.err.begin(), ours.err.end(), '\n'), 1) << name;
    }
}

// Without built-in terrains beside it (an installation that lost them),
// the command says where it looked.
TEST_F(InstalledTerrains, SaysWhereItLookedWhenThereAreNone) {
    fs::remove_all(prefix / "share");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--terrain", "alps", "--view", "0,0,9,9"}, {"--list-terrains"}}) {
        const ProcessResult ours = run(melody, arguments, environment());
        EXPECT_EQ(ours.exitCode, 1) << arguments[0];
        EXPECT_EQ(ours.out, "") << arguments[0];
        EXPECT_EQ(ours.err, "orolune-melody: cannot find the built-in terrains in " +
                                terrains.string() + " or " + (prefix / "terrain").string() + "\n");
    }
}

}  // namespace
