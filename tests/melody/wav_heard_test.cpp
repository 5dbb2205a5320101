// The WAV export heard: rendered offline with the program's SoundFont, its
// notes are found by the end-to-end pitch detection in the melody's order, a
// note every 200 ms, followed by a release of about a second.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/melody.h"
#include "melody/note_name.h"
#include "melody/wav/melody_wav.h"
#include "melody/wav/wav_file.h"
#include "tests/e2e/export_judge.h"

namespace {

// One melody to render: a name that is also used in the temporary file's name and the test's name,
// sixteen scale degrees, the instrument program and how many times the melody repeats.
struct Case {
    const char* what;
    orolune::melody::Degrees degrees;
    int program;
    int loops;
};

class WavHeard : public testing::TestWithParam<Case> {};

TEST_P(WavHeard, NotesInOrderEvery200Milliseconds) {
    const Case& c = GetParam();
    orolune::melody::Recording recording;
    recording.degrees = c.degrees;
    recording.program = c.program;
    recording.loops = c.loops;
    // prepare gives an outcome that is false, with a reason, when the rendering cannot be set up,
    // so the assert stops the case before any file is written.
    auto rendering = orolune::melody::WavRendering::prepare(recording);
    ASSERT_TRUE(rendering) << rendering.reason();

    // The process id and the case name keep the file apart from other runs going on at once and
    // from the other cases.
    const auto file = std::filesystem::temp_directory_path() /
                      ("orolune-wav-heard-" + std::to_string(::getpid()) + "-" + c.what + ".wav");
    const auto written = orolune::melody::writeWavFile(file, *rendering);
    ASSERT_TRUE(written) << written.reason();
    e2e::ExportExpectation expected;
    // Each degree is turned into the note the judge should hear; the loop reads sixteen degrees,
    // as each Case here lists.
    for (int k = 0; k < 16; ++k)
        expected.melody[static_cast<std::size_t>(k)] =
            orolune::melody::noteOfDegree(c.degrees[static_cast<std::size_t>(k)]);
    expected.program = c.program;
    expected.loops = c.loops;
    // The count passed is two fewer than sixteen notes per loop times loops: 62 for four loops, 30
    // for two.
    const std::vector<std::string> faults = e2e::wavFileFaults(file, expected, 16 * c.loops - 2);
    // The file is removed before the faults are reported, so a failing case still leaves nothing
    // in the temporary folder.
    std::filesystem::remove(file);
    // Each fault is a separate non-fatal failure, so every fault found is listed in one run.
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// The test names come from each Case's `what`, so those must stay distinct and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(
    Melodies, WavHeard,
    testing::Values(
        Case{"StartUpScaleOnStrings", {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}, 48, 4},
        Case{"LeapsOnPiano", {0, 8, 2, 6, 4, 4, 7, 1, 3, 5, 8, 0, 6, 2, 1, 7}, 0, 4},
        Case{"RegionOnFlute", {3, 2, 3, 1, 1, 2, 0, 0, 2, 4, 4, 4, 4, 4, 8, 6}, 73, 2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

// A file written with a SoundFont that cannot be loaded is refused in words.
TEST(WavRendering, RefusesAFileThatIsNoSoundFont) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("orolune-not-a-soundfont-" + std::to_string(::getpid()) + ".sf2");
    // Only the opening bytes look like a RIFF container; the rest cannot be loaded as a SoundFont.
    std::ofstream(file) << "RIFF....junk";
    const auto rendering =
        orolune::melody::WavRendering::prepareWith(orolune::melody::Recording{}, file.string());
    std::filesystem::remove(file);
    EXPECT_FALSE(rendering);
    if (!rendering) {
        // The check sits inside the guard so reason() is read only on a refusal; the refusal must
        // name the file's path.
        EXPECT_NE(rendering.reason().find(file.string()), std::string::npos) << rendering.reason();
    }
}

}  // namespace
