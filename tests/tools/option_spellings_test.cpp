// The three commands that read options through the option table take a
// value as `--name value` and as `--name=value` alike: both spellings end the
// same way, print the same and write the same files.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/process_runner.h"
#include "tests/tools/terrain_test_support.h"

namespace orolune::terrain {
namespace {

namespace fs = std::filesystem;
using testing::northUpRaster;
using testing::ProcessResult;
using testing::readBytes;
using testing::runProcess;
using testing::TemporaryFolder;
using testing::TestRaster;
using testing::writeGeoTiff;

struct Case {
    const char* what;
    const char* program;
    // Given as `name value` or as `name=value`.
    std::vector<std::pair<std::string, std::string>> options;
    // "{raster}" stands for the test's raster, "{out}" (here and as an
    // option's value) for a file in a folder of each run's own.
    std::vector<std::string> operands;
    int status;  // how both runs end
};

// Text with each run's folder named alike, so that two runs compare.
std::string withFolderNamed(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "{folder}");
    return text;
}

// Every file a run wrote, by name, with its bytes.
std::vector<std::pair<std::string, std::vector<unsigned char>>> filesIn(const fs::path& folder) {
    std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.emplace_back(entry.path().filename().string(), readBytes(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

class OptionSpellings : public ::testing::Test {
protected:
    void SetUp() override {
        // 20 x 20 cells over 10..12 E, 40..42 N, all 200 m but one 5000 m
        // spike at 11.05 E, 40.95 N.
        TestRaster raster = northUpRaster(GeoBox{10.0, 40.0, 12.0, 42.0}, 20, 20);
        std::fill(raster.cells.begin(), raster.cells.end(), 200.0);
        raster.cells[10 * 20 + 10] = 5000;
        ASSERT_NO_FATAL_FAILURE(writeGeoTiff(raster_, raster));
    }

    // Runs the case with each option spelt one way, in a folder of its own.
    ProcessResult run(const Case& c, bool joined, const fs::path& runFolder) {
        fs::create_directories(runFolder);
        std::vector<std::string> arguments = {c.program};
        for (const auto& [name, value] : c.options) {
            if (joined) {
                arguments.push_back(name + "=" + value);
            } else {
                arguments.push_back(name);
                arguments.push_back(value);
            }
        }
        for (const std::string& operand : c.operands) {
            if (operand == "{raster}")
                arguments.push_back(raster_.string());
            else if (operand == "{out}")
                arguments.push_back((runFolder / "out").string());
            else
                arguments.push_back(operand);
        }
        ProcessResult result = runProcess(arguments);
        result.out = withFolderNamed(result.out, runFolder.string());
        result.err = withFolderNamed(result.err, runFolder.string());
        return result;
    }

    TemporaryFolder folder;
    fs::path raster_ = folder / "raster.tif";
};

TEST_F(OptionSpellings, BothSpellingsOfAValueAgreeInEveryCommand) {
    const std::string alps = (fs::path(OROLUNE_BUILTIN_TERRAIN_DIR) / "alps" / "out.dat").string();
    const char* melody = OROLUNE_MELODY_COMMAND;
    const char* terrain = OROLUNE_TERRAIN_CONVERTER;
    const char* despike = OROLUNE_DESPIKE;
    const std::vector<std::string> sourceAndOutput = {"{raster}", "{out}"};
    const std::vector<Case> cases = {
        {"melody, a box", melody, {{"--grid", alps}, {"--box", "138.5,35.2,139.0,35.6"}}, {}, 0},
        {"melody, a view and a file",
         melody,
         {{"--terrain", "alps"},
          {"--view", "100,200,900,1500"},
          {"--instrument", "flute"},
          {"--loops", "2"},
          {"--dpi", "120"},
          {"--midi", "{out}"}},
         {},
         0},
        {"melody, a range",
         melody,
         {{"--grid", alps}, {"--view", "0,0,9,9"}, {"--range", "0,800"}},
         {},
         0},
        {"melody, a box refused", melody, {{"--grid", alps}, {"--box", "1,2,3"}}, {}, 2},
        {"melody, a box wholly outside", melody, {{"--grid", alps}, {"--box", "1,2,3,4"}}, {}, 1},
        {"terrain, a box",
         terrain,
         {{"--box", "10.5,40.5,11.5,41.5"}, {"--clip", "3999"}, {"--sea-level", "-5"}},
         sourceAndOutput,
         0},
        {"terrain, a box refused", terrain, {{"--box", "12,40,10,40"}}, sourceAndOutput, 2},
        {"terrain, a box off the raster", terrain, {{"--box", "100,0,101,1"}}, sourceAndOutput, 1},
        {"despike, a spike",
         despike,
         {{"--near", "11.02,40.98"}, {"--radius", "2"}},
         sourceAndOutput,
         0},
        {"despike, no spike",
         despike,
         {{"--near", "11.5,41.5"}, {"--rise", "100"}},
         sourceAndOutput,
         1},
        {"despike, a place refused", despike, {{"--near", "11"}}, sourceAndOutput, 2},
    };
    int run = 0;
    for (const Case& c : cases) {
        // The melody's outputs are options; their files go in the run's folder.
        const fs::path apart = folder / ("apart" + std::to_string(run));
        const fs::path joined = folder / ("joined" + std::to_string(run++));
        Case apartCase = c, joinedCase = c;
        for (auto* spelt : {&apartCase, &joinedCase})
            for (auto& [name, value] : spelt->options)
                if (value == "{out}")
                    value = ((spelt == &apartCase ? apart : joined) / "out").string();
        const ProcessResult a = this->run(apartCase, false, apart);
        const ProcessResult b = this->run(joinedCase, true, joined);
        EXPECT_EQ(a.exitCode, c.status) << c.what << ": " << a.err;
        EXPECT_EQ(a.exitCode, b.exitCode) << c.what << ": " << a.err << " / " << b.err;
        EXPECT_EQ(a.out, b.out) << c.what;
        EXPECT_EQ(a.err, b.err) << c.what;
        EXPECT_EQ(filesIn(apart), filesIn(joined)) << c.what;
    }
}

}  // namespace
}  // namespace orolune::terrain
