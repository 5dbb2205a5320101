// Why the synthesizer output is silent is said on standard error in one line
// of our own, once per cause, and nothing else is printed: not the SoundFont
// library's complaints about a corrupt file, not the audio libraries' own.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/fluidsynth/sound_font_opening.h"
#include "platform/sound_font/sound_font_search.h"
#include "tests/engine/temp_dir.h"

namespace {

using orolune::sound::findSoundFontAmong;
using orolune::sound::SoundFontLoader;

// Everything written to standard error (by any thread) while it lives.
class StderrCapture {
public:
    // Standard error's buffer is flushed first so earlier output does not land in the file. The
    // original descriptor is saved, and descriptor 2 is pointed at the truncated file, so writes
    // by any thread or library through it are captured. The opened descriptor can be closed
    // because descriptor 2 now refers to the same file.
    explicit StderrCapture(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }

    // restore runs first so that everything written is flushed and the file is complete before it
    // is read. From then on, standard error goes back to where it went before.
    std::vector<std::string> lines() {
        restore();
        std::ifstream in(file_);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            found.push_back(line);
        }
        return found;
    }

private:
    // saved_ is set to -1 once restored, so the destructor after a call to lines() does nothing a
    // second time.
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }
    std::filesystem::path file_;
    int saved_ = -1;
};

// No audio server and no ALSA device: the output stays silent whatever the machine has.
void withoutAnyAudio(const TempDir& dir) {
    // The ALSA configuration holds only a newline, and PULSE_SERVER names a path in the temporary
    // folder that nothing created. Both variables are overwritten for the rest of the process.
    const auto noDevices = dir.path() / "alsa.conf";
    std::ofstream(noDevices) << "\n";
    setenv("ALSA_CONFIG_PATH", noDevices.c_str(), 1);
    setenv("PULSE_SERVER", (dir.path() / "no-server").c_str(), 1);
}

// The tests that need a real SoundFont skip when nothing is installed at this first standard
// place.
const std::string kInstalledSoundFont = orolune::sound::standardSoundFontPlaces().front();

// Binds findSoundFontAmong to the given named file and places, so openOutputOnSoundFont searches
// only there. Both are captured by value, so the searcher outlives the arguments.
SoundFontSearcher among(std::optional<std::string> named, std::vector<std::string> places) {
    return [named, places](const SoundFontLoader& load) {
        return findSoundFontAmong(named, places, load);
    };
}

TEST(SilentCausesTest, NoSoundFontNamesWhereItLookedAndTheRemedyOnce) {
    TempDir dir;
    withoutAnyAudio(dir);
    const std::string a = (dir.path() / "a.sf2").string();
    const std::string b = (dir.path() / "b.sf2").string();
    StderrCapture capture(dir.path() / "stderr");
    // Three failed openings must still leave a single line, as the expected list below holds one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const MidiOutputOpening opening = openOutputOnSoundFont(among(std::nullopt, {a, b}));
        EXPECT_EQ(opening.output, nullptr);
        EXPECT_EQ(opening.result, kMidiError);
    }
    const std::vector<std::string> expected = {
        "Orolune: no sound: no General MIDI SoundFont found (looked in " + a + ", " + b +
        "); install fluid-soundfont-gm or set OROLUNE_SOUNDFONT"};
    EXPECT_EQ(capture.lines(), expected);
}

TEST(SilentCausesTest, NoAudioServerOrDeviceSaysRetryingOnce) {
    if (!std::filesystem::exists(kInstalledSoundFont)) {
        GTEST_SKIP() << "no General MIDI SoundFont at " << kInstalledSoundFont;
    }
    TempDir dir;
    withoutAnyAudio(dir);
    StderrCapture capture(dir.path() / "stderr");
    MidiOutputOpening opening = openOutputOnSoundFont(among(std::nullopt, {kInstalledSoundFont}));
    ASSERT_NE(opening.output, nullptr) << "the output opens without any audio";
    EXPECT_EQ(opening.result, kMidiOk);
    // Long enough for three attempts, one a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(2600));
    // The output accepts a message even though nothing can sound.
    EXPECT_EQ(opening.output->sendShortMessage(0x00404890), kMidiOk);
    // With no server or device, waitUntilSounding reports false after its 10 ms wait.
    EXPECT_FALSE(opening.output->waitUntilSounding(std::chrono::milliseconds(10)));
    const auto closing = std::chrono::steady_clock::now();
    // Destroying the output must return within 500 ms, so closing does not wait out the retries
    // that run once a second.
    opening.output.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(500))
        << "closing waits for no server";
    const std::vector<std::string> expected = {
        "Orolune: no sound: no audio server or device answered (PulseAudio, ALSA); retrying"};
    // About 2.6 s of retries still yield exactly one line.
    EXPECT_EQ(capture.lines(), expected);
}

// Files that are not SoundFonts, or are broken inside, are passed over in our
// words alone; the next good one is used.
TEST(SilentCausesTest, CorruptAndForeignFilesAreSkippedInOneLineEach) {
    if (!std::filesystem::exists(kInstalledSoundFont)) {
        GTEST_SKIP() << "no General MIDI SoundFont at " << kInstalledSoundFont;
    }
    TempDir dir;
    withoutAnyAudio(dir);
    const std::string corrupt = (dir.path() / "corrupt.sf2").string();
    const std::string truncated = (dir.path() / "truncated.sf2").string();
    const std::string foreign = (dir.path() / "song.wav").string();
    {
        // The corrupt file's header passes the header check, since its expected reason is a load
        // failure, and 4096 filler bytes follow it.
        std::ofstream out(corrupt, std::ios::binary);
        out << std::string("RIFF\x00\x10\x00\x00sfbkLIST\xff\xff\xff\x7fINFO", 24)
            << std::string(4096, '\x5a');
    }
    {
        // The real SoundFont's first kilobytes: a right header, the rest cut off.
        std::ifstream in(kInstalledSoundFont, std::ios::binary);
        // The first 4096 bytes of the installed file pass the header check, but the synthesizer
        // cannot load them.
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary) << head;
    }
    // This file starts with RIFF but has another form tag, so it is refused by the header check
    // before any load.
    std::ofstream(foreign, std::ios::binary) << std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16);

    StderrCapture capture(dir.path() / "stderr");
    // The foreign file is named, so it is tried first, then the places in order. That is why the
    // expected skip lines run foreign, corrupt, truncated.
    MidiOutputOpening opening =
        openOutputOnSoundFont(among(foreign, {corrupt, truncated, kInstalledSoundFont}));
    EXPECT_NE(opening.output, nullptr);
    opening.output.reset();
    const std::vector<std::string> lines = capture.lines();
    const std::vector<std::string> expected = {
        "Orolune: SoundFont skipped: " + foreign + ": not a SoundFont (no RIFF sfbk header)",
        "Orolune: SoundFont skipped: " + corrupt + ": the synthesizer could not load it",
        "Orolune: SoundFont skipped: " + truncated + ": the synthesizer could not load it",
    };
    // More lines may follow the three skips, such as the no-audio line, so only the first three
    // are compared. Every line must still carry our prefix, which catches any message printed by
    // the libraries.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), expected);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("Orolune: ", 0), 0U) << "a line not of ours: " << line;
    }
}

}  // namespace
