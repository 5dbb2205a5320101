// Hears which note sounds when: frame by frame, the candidate note whose
// partials (fundamental and its first harmonics, each sought within half a
// semitone) are strongest, then grouped into runs of one note.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/wav_file.h"

namespace e2e {

inline constexpr int kSilence = -1;

struct NoteRun {
    double start = 0;     // seconds from the start of the recording
    double duration = 0;  // seconds
    int note = kSilence;  // MIDI note number, or kSilence
    double peakHz = 0;    // strongest partial within a semitone of the note, median over the run
};

struct TrackerSettings {
    int lowestNote = 64;   // E4: a few semitones below the lowest note played
    int highestNote = 96;  // C7: a few semitones above the highest
    double hopSeconds = 0.01;
    int frameSize = 4096;  // about 93 ms at 44.1 kHz: fine enough for a semitone at C5
    int fftSize = 8192;
    // A frame counts as silent below this fraction of the loud frames' level
    // (or below an absolute floor), so release tails end a run.
    double silenceRatio = 0.08;
    double silenceFloor = 3e-4;
    double shortestRun = 0.06;     // runs shorter than this are transients, merged away
    double longestDropout = 0.15;  // silences this short between notes are gaps in the sound
};

std::vector<NoteRun> trackNotes(const Audio& audio, const TrackerSettings& settings = {});

double midiToHz(int note);
std::string noteName(int note);  // "C5", "F#5", "-" for silence

// Root mean square level of the recording between two times.
double rmsBetween(const Audio& audio, double fromSeconds, double toSeconds);

}  // namespace e2e
