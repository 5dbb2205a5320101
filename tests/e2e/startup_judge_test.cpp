// The judge of a run that hears only the start-up melody: it must pass the
// scale at the player's pace and refuse what the program must not play.
#include "tests/e2e/startup_judge.h"

#include <gtest/gtest.h>

#include "tests/e2e/scenario.h"

namespace e2e {
namespace {

constexpr double kQuit = 6.0, kEnd = 7.5;

// `notes` runs of `melody` from 0.4 s, each `noteSeconds` long, then silence.
std::vector<NoteRun> played(const Melody& melody, int notes, double noteSeconds = 0.2) {
    std::vector<NoteRun> runs{{0, 0.4, kSilence, 0}};
    double t = 0.4;
    for (int i = 0; i < notes; ++i, t += noteSeconds)
        runs.push_back({t, noteSeconds, melody[i % 16], 0});
    runs.push_back({t, kEnd - t, kSilence, 0});
    return runs;
}

// Quiet sound from 0.4 s to Quit; with `gapEvery`, 60 ms of digital silence
// that often.
Audio sound(double gapEvery = 0) {
    Audio a;
    a.sampleRate = 1000;
    a.samples.assign(static_cast<std::size_t>(kEnd * 1000), 0.0f);
    for (std::size_t i = 400; i < static_cast<std::size_t>(kQuit * 1000); ++i)
        a.samples[i] = 0.01f;
    for (double t = 1; gapEvery > 0 && t < kQuit; t += gapEvery)
        for (int i = 0; i < 60; ++i)
            a.samples[static_cast<std::size_t>(t * 1000) + i] = 0;
    return a;
}

TEST(StartupJudge, TellsTheStartupScaleFromWhatItIsNot) {
    const Melody startup = toMelody(kStartupDegrees);
    const Melody region = toMelody(kStripeDegrees);
    auto wrongNote = played(startup, 27);
    wrongNote[14].note = 90;  // leaves 13 right notes on either side: no whole loop
    struct Case {
        const char* what;
        std::vector<NoteRun> runs;
        Audio audio;
        bool passes;
    };
    const Case cases[] = {
        {"the scale until Quit", played(startup, 27), sound(), true},
        {"the scale, one loop and a note", played(startup, 17), sound(), true},
        {"the scale for less than a loop", played(startup, 12), sound(), false},
        {"another melody", played(region, 27), sound(), false},
        {"a wrong note", wrongNote, sound(), false},
        {"four notes a second", played(startup, 22, 0.25), sound(), false},
        {"dropouts every half second", played(startup, 27), sound(0.5), false},
    };
    for (const Case& c : cases) {
        const Verdict v = judgeStartupOnly(c.runs, c.audio, startup, kQuit);
        EXPECT_EQ(v.passed, c.passes) << c.what << "\n"
                                      << v.summary << testing::PrintToString(v.failures);
    }
}

}  // namespace
}  // namespace e2e
