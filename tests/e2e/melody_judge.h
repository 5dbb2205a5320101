// Judges a recording's note runs: the start-up scale, the change to the
// selected region's melody after the drag, and the silence after Quit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/dropouts.h"
#include "tests/e2e/note_tracker.h"

namespace e2e {

using Melody = std::array<int, 16>;  // MIDI notes, entry 0 first

// Consecutive runs that follow a melody in its loop order.
struct Chain {
    std::size_t first = 0;   // index of the first run
    std::size_t count = 0;   // number of runs
    int entry = 0;           // melody entry heard in the first run
    std::vector<int> steps;  // melody entries from the first run to each run
    int irregular = 0;       // runs let pass by the rules below
    int notes() const { return steps.empty() ? 0 : steps.back() + 1; }
};

// What a chain lets pass. A string's slow attack can leave a note hidden by
// the one before it, which then lasts its own time and the hidden note's, or
// let a short fragment of a partial win between two notes: at most
// `irregular` such notes in a chain. Where the audio output ran dry (a dropout) a run may be
// misheard or cut in two: such runs pass when the next run goes on with the
// melody.
struct ChainRules {
    int irregular = 3;
    double maskingSeconds = 0.25;  // how long the run before one hidden note must last
    double noteSeconds = 0.2;      // more time in that run: room for one more hidden note
    double fragmentSeconds = 0.1;  // how long a fragment may last
    std::vector<Dropout> dropouts;
    double dropoutReach = 0.1;  // seconds between a run and a dropout that disturbs it
};

// The chain covering the most notes among those whose first run starts within
// [fromSeconds, toSeconds]; with `firstEntry` the chain must open on that entry.
Chain longestChain(const std::vector<NoteRun>& runs, const Melody& melody, double fromSeconds,
                   double toSeconds, std::optional<int> firstEntry = std::nullopt,
                   std::size_t lastRun = SIZE_MAX, const ChainRules& rules = {});

// Seconds per note inside a chain, from the start of its second run to the
// start of its last (the first and last may be cut by the change or the stop).
double secondsPerNote(const std::vector<NoteRun>& runs, const Chain& chain);

// How far the onsets of a chain's first loop stray from their slots, laid
// where they fit best (the median offset), in seconds, run by run; runs the
// chain let pass as hidden have no entry. slots[entry] is where the listener
// hears that note when played exactly on time, relative to the loop's start;
// empty: every 0.2 s.
std::vector<double> slotErrors(const std::vector<NoteRun>& runs, const Chain& chain,
                               const std::vector<double>& slots = {});

// Where things happened, in seconds of the recording (estimated from the
// wall clock, so the judge allows some slack around them).
struct Timeline {
    double release = 0;  // the mouse button released at the end of the drag
    double quit = 0;     // the click on Quit
    double gone = 0;     // the process was seen gone
};

struct Verdict {
    bool passed = true;
    std::vector<std::string> failures;
    std::vector<std::string> warnings;
    std::string heard;    // every run, for the log
    std::string summary;  // what was found, one line a melody
    void fail(std::string why) {
        passed = false;
        failures.push_back(std::move(why));
    }
};

struct JudgeSettings {
    int notesNeeded = 16;  // one whole loop of each melody
    ChainRules chains;
    double secondsPerNote = 0.2;
    double tempoTolerance = 0.03;  // on the average over a chain
    // Every note of the start-up scale's first loop starts in its slot (within
    // half a note of it), the first note included: a first note 160 ms too
    // long shifts all the rest out of theirs.
    double slotTolerance = 0.1;
    // The tracker hears some legato transitions late or early by as much: so
    // many later notes may stray; the first note never.
    int slotMisses = 2;
    std::vector<double> startupSlots;  // see slotErrors
    double changeEarliest = -0.3;      // first note of the new melody, relative to the release
    double changeLatest = 1.5;
    // Dropouts are the audio output's underruns: reported from warnShare of
    // the time the melody plays, a failure from failShare, where the melody
    // is broken up rather than stuttering now and then.
    double dropoutWarnShare = 0.01;
    double dropoutFailShare = 0.10;
    double lastOnsetAfterQuit = 0.45;  // the note sounding at the click may finish
    double silenceAfterGone = 0.3;
    double silenceLevel = 1e-3;         // RMS, about -60 dB of full scale
    std::size_t strayRunsAtChange = 1;  // short runs tolerated between the two melodies
    double strayRunSeconds = 0.15;
};

Verdict judgeRecording(const std::vector<NoteRun>& runs, const Audio& audio, const Melody& startup,
                       const Melody& afterDrag, const Timeline& timeline,
                       const JudgeSettings& settings = {});

std::string describeRuns(const std::vector<NoteRun>& runs);
std::string describeMelody(const Melody& melody);

}  // namespace e2e
