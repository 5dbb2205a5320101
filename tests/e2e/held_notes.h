// Follows a melody through the runs heard when its repeated notes matter: a
// note played again at once is heard as one note held for as long (the
// tracker merges equal neighbours), so the melody is read as held notes, in
// order, each lasting its count of notes.
#pragma once

#include <cstddef>
#include <vector>

#include "tests/e2e/melody_judge.h"
#include "tests/e2e/note_tracker.h"

namespace e2e {

struct HeldNote {
    int note = kSilence;
    int count = 0;  // notes of the melody it holds
};

// The melody from entry `firstEntry` for `entries` notes in loop order, equal
// neighbours joined.
std::vector<HeldNote> heldNotes(const Melody& melody, int firstEntry, int entries);

// The runs with the audio output's short dropouts (a silence between two
// notes), the transients between two notes (a run too short to be a note)
// and a held note heard an octave off for a moment taken out, equal neighbours joined again. A run
// next to what was taken out is marked disturbed: its length no longer says how many notes it
// holds.
struct BridgedRun {
    NoteRun run;
    bool disturbed = false;
};
std::vector<BridgedRun> bridgeGaps(const std::vector<NoteRun>& runs, double longestGap = 0.45,
                                   double fragmentSeconds = 0.12, double octaveSeconds = 0.25);

struct HeldRules {
    double noteSeconds = 0.2;
    // A held note inside the chain lasts its count of notes within this; the
    // first and the last may be cut by a change or a stop.
    double lengthTolerance = 0.15;
    // A held note lost in a dropout, between two that are heard in order:
    // so many may pass in a chain.
    int lostNotes = 2;
    // The first held note starts from silence and lasts its whole count.
    bool firstWhole = false;
};

struct HeldChain {
    std::size_t first = 0;  // index of the first run
    std::size_t last = 0;   // index of the last run
    int entries = 0;        // melody notes heard, the last held note not counted
    int lost = 0;           // held notes lost in dropouts
    double start = 0;       // seconds, the first run's start
    bool empty() const { return entries == 0 && first == last; }
};

// Follows the melody from `firstEntry` starting at run `first`.
HeldChain followHeld(const std::vector<BridgedRun>& runs, std::size_t first, const Melody& melody,
                     int firstEntry, const HeldRules& rules = {});

// The chain covering the most entries among those whose first run starts
// within [fromSeconds, toSeconds], or that starts earlier and lasts into it
// (the new melody's first note may go on from the same note of the old).
HeldChain longestHeldChain(const std::vector<BridgedRun>& runs, const Melody& melody,
                           int firstEntry, double fromSeconds, double toSeconds,
                           const HeldRules& rules = {});

}  // namespace e2e
