// Hears a recording of the program.
//
//   listen REC.wav
//     prints the notes heard, one run a line.
//   listen REC.wav STOPPED QUIT
//     judges a run that played only the start-up melody until Quit.
//   listen REC.wav STOPPED RELEASED QUIT GONE
//     judges the recording of the end-to-end run. The four times are wall-clock
//     seconds on one clock: when the recorder was stopped, when the drag's button
//     was released, when Quit was clicked and when the program was seen gone.
//     The recorder keeps the end of what it heard, so its last sample is
//     placed at STOPPED.
#include <cstdio>
#include <cstdlib>

#include "tests/e2e/heard_slots.h"
#include "tests/e2e/note_tracker.h"
#include "tests/e2e/scenario.h"
#include "tests/e2e/startup_judge.h"
#include "tests/e2e/wav_file.h"

namespace {

// Prints the verdict; the exit status of the program.
int report(const e2e::Verdict& verdict, const char* passed) {
    std::fputs(verdict.summary.c_str(), stdout);
    for (const std::string& w : verdict.warnings)
        std::printf("WARNING %s\n", w.c_str());
    for (const std::string& f : verdict.failures)
        std::printf("FAIL %s\n", f.c_str());
    if (!verdict.passed)
        std::printf("heard:\n%s", verdict.heard.c_str());
    else
        std::printf("ok %s\n", passed);
    return verdict.passed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace e2e;
    if (argc != 2 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s REC.wav [STOPPED [RELEASED] QUIT [GONE]]\n", argv[0]);
        return 2;
    }
    Audio audio;
    std::string error;
    if (!readWav(argv[1], audio, error)) {
        std::printf("FAIL %s\n", error.c_str());
        return 1;
    }
    const std::vector<NoteRun> runs = trackNotes(audio);
    if (argc == 2) {
        std::fputs(describeRuns(runs).c_str(), stdout);
        return 0;
    }
    const double origin = std::atof(argv[2]) - audio.seconds();
    if (argc == 4) {
        const Verdict verdict =
            judgeStartupOnly(runs, audio, toMelody(kStartupDegrees), std::atof(argv[3]) - origin);
        return report(verdict, "start-up scale heard whole");
    }
    const Timeline timeline{std::atof(argv[3]) - origin, std::atof(argv[4]) - origin,
                            std::atof(argv[5]) - origin};
    const CraftedTerrain terrain;
    const Melody region = toMelody(
        melodyDegrees(diagonalProfile(terrain, viewAfterScenarioDrag(), MapSize{}), MapSize{}));
    const Melody startup = toMelody(kStartupDegrees);
    JudgeSettings settings;
    settings.startupSlots = heardSlots(startup, kStartupProgram);
    if (settings.startupSlots.empty())
        std::printf("WARNING start-up slots on a plain 200 ms grid: no offline rendering\n");
    const Verdict verdict = judgeRecording(runs, audio, startup, region, timeline, settings);
    std::printf("recording %.2fs; release at %.2fs, Quit at %.2fs, program gone at %.2fs\n",
                audio.seconds(), timeline.release, timeline.quit, timeline.gone);
    std::printf("expected start-up loop: %s\nexpected region loop:   %s\n",
                describeMelody(startup).c_str(), describeMelody(region).c_str());
    return report(verdict, "start-up scale, region melody from its entry 1, silence after Quit");
}
