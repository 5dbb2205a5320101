// Judges exported melody files from outside the writer: a MIDI file read by a
// reader written from the file format, a WAV file heard by the pitch
// detection, each against the melody the window plays.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/melody_judge.h"

namespace e2e {

struct ExportExpectation {
    Melody melody{};  // MIDI notes, entry 0 first
    int program = 48;
    int loops = 4;
};

// Format 1, 480 ticks per quarter, 150 bpm in 4/4, the program before the
// first note, every note 240 ticks at velocity 64 on channel 1, loops × 16 notes.
std::vector<std::string> midiFileFaults(const std::filesystem::path& file,
                                        const ExportExpectation& expected);

// 44.1 kHz 16-bit stereo; in each 200 ms from the start the melody's next
// note heard, for at least `notesHeard` of them; about a second of release
// after the last note, silent at its end.
std::vector<std::string> wavFileFaults(const std::filesystem::path& file,
                                       const ExportExpectation& expected, int notesHeard);

}  // namespace e2e
