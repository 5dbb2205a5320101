// Checks the files the end-to-end run saved through the window.
//
//   export_check startup FILE.mid
//     the start-up scale on Ensamble Strings, four loops.
//   export_check region FILE.mid FILE.wav
//     the melody of the scenario's drag on the crafted terrain: the MIDI file
//     read back from the file format, the WAV file heard at 200 ms a note.
//
// Exit status 0 when everything agrees, 1 with the faults listed otherwise.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/export_judge.h"
#include "tests/e2e/scenario.h"

int main(int argc, char** argv) {
    using namespace e2e;
    const std::string what = argc > 1 ? argv[1] : "";
    if (!((what == "startup" && argc == 3) || (what == "region" && argc == 4))) {
        std::fprintf(stderr, "usage: %s startup FILE.mid | region FILE.mid FILE.wav\n", argv[0]);
        return 2;
    }
    ExportExpectation expected;
    if (what == "startup") {
        expected.melody = toMelody(kStartupDegrees);
    } else {
        const CraftedTerrain terrain;
        expected.melody = toMelody(
            melodyDegrees(diagonalProfile(terrain, viewAfterScenarioDrag(), MapSize{}), MapSize{}));
    }
    std::printf("expected %s melody: %s\n", what.c_str(), describeMelody(expected.melody).c_str());
    std::vector<std::string> faults = midiFileFaults(argv[2], expected);
    for (const std::string& f : faults)
        std::printf("FAIL MIDI %s\n", f.c_str());
    if (argc == 4) {
        const std::vector<std::string> wav = wavFileFaults(argv[3], expected, 16 * 4 - 2);
        for (const std::string& f : wav)
            std::printf("FAIL WAV %s\n", f.c_str());
        faults.insert(faults.end(), wav.begin(), wav.end());
    }
    if (faults.empty())
        std::printf("ok %s\n",
                    argc == 4 ? "MIDI file read back, WAV file heard" : "MIDI file read back");
    return faults.empty() ? 0 : 1;
}
