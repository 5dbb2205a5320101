// The listener: it must hear the program's melodies on the real General MIDI
// instruments, and the judge must tell a right recording from a wrong one.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <unistd.h>

#include "tests/e2e/heard_slots.h"
#include "tests/e2e/melody_judge.h"
#include "tests/e2e/melody_render.h"
#include "tests/e2e/scenario.h"

namespace e2e {
namespace {

std::vector<int> loop(const Melody& melody, int fromEntry, int count) {
    std::vector<int> notes;
    for (int i = 0; i < count; ++i)
        notes.push_back(melody[(fromEntry + i) % 16]);
    return notes;
}

struct RenderedCase {
    const char* name;
    int program;
    std::array<int, 16> degrees;
    friend void PrintTo(const RenderedCase& c, std::ostream* out) { *out << c.name; }
};

class RenderedMelody : public testing::TestWithParam<RenderedCase> {};

// Rendered offline the way the player sends notes: the whole loop must be
// heard in order, at five notes a second.
TEST_P(RenderedMelody, IsHeardNoteForNote) {
    RenderRequest request;
    if (!std::filesystem::exists(request.soundFont))
        GTEST_SKIP() << "no General MIDI SoundFont at " << request.soundFont;
    request.program = GetParam().program;
    const Melody melody = toMelody(GetParam().degrees);
    request.notes = loop(melody, 0, 20);
    const Audio audio = renderMelody(request);
    ASSERT_FALSE(audio.samples.empty());
    const auto runs = trackNotes(audio);
    ChainRules strict;
    strict.irregular = 0;
    const Chain chain = longestChain(runs, melody, 0, 1, 0, SIZE_MAX, strict);
    EXPECT_GE(chain.notes(), 19) << describeRuns(runs);
    EXPECT_NEAR(secondsPerNote(runs, chain), 0.2, 0.02);
}

// The slots the judge measures a start-up scale against: heard from an exact
// rendering; a rendering whose first note lasts 360 ms strays from them.
TEST(HeardSlots, TellAnExactFirstNoteFromALongOne) {
    const Melody melody = toMelody(kStartupDegrees);
    const std::vector<double> slots = heardSlots(melody, kStartupProgram);
    if (slots.empty())
        GTEST_SKIP() << "no General MIDI SoundFont";
    ASSERT_EQ(slots.size(), 16U);
    for (std::size_t i = 1; i < slots.size(); ++i)
        EXPECT_GT(slots[i], slots[i - 1]) << "entry " << i;

    const JudgeSettings settings;
    for (const auto& [firstSeconds, inSlots] : {std::pair{0.2, true}, std::pair{0.36, false}}) {
        RenderRequest request;
        request.program = kStartupProgram;
        request.notes = loop(melody, 0, 20);
        request.firstNoteSeconds = firstSeconds;
        const auto runs = trackNotes(renderMelody(request));
        const Chain chain = longestChain(runs, melody, 0, 1, 0);
        ASSERT_GE(chain.notes(), 16) << describeRuns(runs);
        double worst = 0;
        for (double error : slotErrors(runs, chain, slots))
            worst = std::max(worst, std::fabs(error));
        EXPECT_EQ(worst <= settings.slotTolerance, inSlots)
            << "first note " << firstSeconds << " s: worst " << worst << "\n"
            << describeRuns(runs);
    }
}

INSTANTIATE_TEST_SUITE_P(Instruments, RenderedMelody,
                         testing::Values(RenderedCase{"StartupScaleOnStrings", 48, kStartupDegrees},
                                         RenderedCase{"RegionMelodyOnStrings", 48, kStripeDegrees},
                                         RenderedCase{"StartupScaleOnPiano", 0, kStartupDegrees},
                                         RenderedCase{"RegionMelodyOnFlute", 73, kStripeDegrees}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tone whose second partial is nearly as strong as its first is still heard
// at its fundamental.
TEST(NoteTracker, HearsTheFundamentalOfARichTone) {
    Audio audio;
    audio.sampleRate = 44100;
    const std::vector<int> notes = {72, 79, 84, 74};
    const double partials[] = {1.0, 0.9, 0.5, 0.3};
    for (int note : notes) {
        const double f0 = midiToHz(note);
        for (int i = 0; i < audio.sampleRate / 4; ++i) {
            double v = 0;
            for (int h = 0; h < 4; ++h)
                v += 0.1 * partials[h] *
                     std::sin(2 * std::numbers::pi * (h + 1) * f0 * i / audio.sampleRate);
            audio.samples.push_back(static_cast<float>(v));
        }
    }
    const auto runs = trackNotes(audio);
    std::vector<int> heard;
    for (const NoteRun& r : runs)
        if (r.note != kSilence)
            heard.push_back(r.note);
    EXPECT_EQ(heard, notes) << describeRuns(runs);
}

TEST(Dropouts, FindsDigitalSilenceOnly) {
    Audio audio;
    audio.sampleRate = 1000;
    audio.samples.assign(1000, 0.01f);
    for (int i = 300; i < 350; ++i)
        audio.samples[i] = 0;  // 50 ms dropout
    for (int i = 600; i < 603; ++i)
        audio.samples[i] = 0;  // 3 ms: a zero crossing, not a dropout
    const auto found = findDropouts(audio, 0, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].start, 0.3, 1e-9);
    EXPECT_NEAR(found[0].duration, 0.05, 1e-9);
}

TEST(WavFile, RoundTripAndUnfinishedHeader) {
    Audio audio;
    audio.sampleRate = 8000;
    for (int i = 0; i < 800; ++i)
        audio.samples.push_back(0.5f * std::sin(i * 0.1f));
    const auto path =
        std::filesystem::temp_directory_path() / ("e2e-wav-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(writeWav(path.string(), audio));
    // A recorder stopped hard leaves the data size at 0.
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f.write("\0\0\0\0", 4);
    }
    Audio back;
    std::string error;
    ASSERT_TRUE(readWav(path.string(), back, error)) << error;
    std::filesystem::remove(path);
    EXPECT_EQ(back.sampleRate, 8000);
    ASSERT_EQ(back.samples.size(), audio.samples.size());
    EXPECT_NEAR(back.samples[123], audio.samples[123], 1e-4);
}

// The judge on runs laid out by hand: start-up scale, the change after the
// release, the region's melody, and silence after Quit.
class Judge : public testing::Test {
protected:
    const Melody startup = toMelody(kStartupDegrees);
    const Melody region = toMelody(kStripeDegrees);
    static constexpr double kRelease = 5.0, kQuit = 10.0, kGone = 11.0, kEnd = 12.5;

    // The scale until the release (or `scaleNotes` of it), then the region's
    // loop from `fromEntry` until Quit.
    std::vector<NoteRun> recording(int fromEntry = 1, double noteSeconds = 0.2,
                                   int scaleNotes = 0) const {
        std::vector<NoteRun> runs{{0, 0.4, kSilence, 0}};
        double t = 0.4;
        for (int i = 0; scaleNotes ? i < scaleNotes : t < kRelease + 0.1; ++i, t += noteSeconds)
            runs.push_back({t, noteSeconds, startup[i % 16], 0});
        for (int i = fromEntry; t < kQuit + 0.1; ++i, t += noteSeconds)
            runs.push_back({t, noteSeconds, region[i % 16], 0});
        runs.push_back({t, kEnd - t, kSilence, 0});
        return runs;
    }
    // Quiet sound while the program plays, digital silence after it ends.
    static Audio sound(double soundUntil = kGone) {
        Audio a;
        a.sampleRate = 1000;
        a.samples.assign(static_cast<std::size_t>(kEnd * 1000), 0.0f);
        for (std::size_t i = 400; i < static_cast<std::size_t>(soundUntil * 1000); ++i)
            a.samples[i] = 0.01f;
        return a;
    }
    Verdict judge(const std::vector<NoteRun>& runs, const Audio& audio = sound()) const {
        return judgeRecording(runs, audio, startup, region, Timeline{kRelease, kQuit, kGone});
    }
};

TEST_F(Judge, PassesTheRightRecording) {
    const Verdict v = judge(recording());
    EXPECT_TRUE(v.passed) << testing::PrintToString(v.failures);
}

TEST_F(Judge, PassesANoteHiddenByALongOne) {
    auto runs = recording();
    runs[30].duration += runs[31].duration;
    runs.erase(runs.begin() + 31);
    const Verdict v = judge(runs);
    EXPECT_TRUE(v.passed) << testing::PrintToString(v.failures);
}

TEST_F(Judge, FailsWrongRecordings) {
    struct Case {
        const char* what;
        std::vector<NoteRun> runs;
        Audio audio;
    };
    auto longFirstNote = recording();  // the first note 160 ms long, the rest after it late
    for (std::size_t i = 2; i < longFirstNote.size(); ++i)
        longFirstNote[i].start += 0.16;
    longFirstNote[1].duration += 0.16;
    auto scaleStartsLate = recording();  // the first notes lost
    scaleStartsLate.erase(scaleStartsLate.begin() + 1, scaleStartsLate.begin() + 3);
    scaleStartsLate[0].duration += 0.4;
    auto wrongNote = recording();
    wrongNote[35].note = 90;
    auto afterQuit = recording();
    afterQuit.back() = {afterQuit.back().start + 0.3, 0.2, region[5], 0};
    afterQuit.push_back({afterQuit.back().start + 0.2, 1.0, kSilence, 0});
    Audio droppingOut = sound();
    for (double t = 1; t < kQuit; t += 0.5)
        for (int i = 0; i < 60; ++i)
            droppingOut.samples[static_cast<std::size_t>(t * 1000) + i] = 0;
    const std::vector<Case> cases = {
        // The scale stops on G5, so the region's entry 0 (C5) cannot pass for the scale's next
        // note.
        {"new melody from entry 0", recording(0, 0.2, 21), sound()},
        {"a wrong note in the new melody", wrongNote, sound()},
        {"four notes a second", recording(1, 0.25), sound()},
        {"a first note of 360 ms", longFirstNote, sound()},
        {"the scale heard from its third note", scaleStartsLate, sound()},
        {"a note starting after Quit", afterQuit, sound()},
        {"sound after the program ended", recording(), sound(kEnd)},
        {"dropouts every half second", recording(), droppingOut},
    };
    for (const Case& c : cases) {
        const Verdict v = judge(c.runs, c.audio);
        EXPECT_FALSE(v.passed) << c.what;
    }
}

}  // namespace
}  // namespace e2e
