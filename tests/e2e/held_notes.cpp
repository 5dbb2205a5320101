/*
 * Reads a melody back from note runs when the tracker merges repeated notes. heldNotes joins equal
 * neighbouring entries into held notes with counts. bridgeGaps first cleans the runs of dropouts,
 * short transients and momentary octave slips, and marks the runs next to a removal as disturbed.
 * followHeld then matches cleaned runs against the held notes in order, checking each held note's
 * length unless it is disturbed. longestHeldChain tries every run in a time window as the start
 * and keeps the chain that covers the most entries.
 */
#include "tests/e2e/held_notes.h"

#include <cmath>
#include <cstdlib>

namespace e2e {

std::vector<HeldNote> heldNotes(const Melody& melody, int firstEntry, int entries) {
    std::vector<HeldNote> held;
    for (int k = 0; k < entries; ++k) {
        // Entries wrap modulo 16. For example, a melody starting 60 60 62, read from entry 0 for
        // three entries, gives {60, 2} and {62, 1}.
        const int note = melody[static_cast<std::size_t>((firstEntry + k) % 16)];
        if (!held.empty() && held.back().note == note)
            ++held.back().count;
        else
            held.push_back({note, 1});
    }
    return held;
}

std::vector<BridgedRun> bridgeGaps(const std::vector<NoteRun>& runs, double longestGap,
                                   double fragmentSeconds, double octaveSeconds) {
    std::vector<BridgedRun> bridged;
    bool gapBefore = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const NoteRun& r = runs[i];
        // A run is only removed when something has been kept before it and another run follows, so
        // the first and the last runs always stay.
        const bool inside = !bridged.empty() && i + 1 < runs.size();
        const bool dropout = r.note == kSilence && r.duration <= longestGap;
        const bool fragment = r.note != kSilence && r.duration <= fragmentSeconds;
        // The tracker hears a held note an octave off for a moment.
        const bool octave = inside && r.duration <= octaveSeconds &&
                            std::abs(r.note - bridged.back().run.note) == 12 &&
                            runs[i + 1].note == bridged.back().run.note;
        if (inside && (dropout || fragment || octave)) {
            // The kept run before the removal is marked disturbed, and gapBefore passes the mark
            // on to the next kept run.
            bridged.back().disturbed = true;
            gapBefore = true;
            continue;
        }
        if (!bridged.empty() && bridged.back().run.note == r.note) {
            NoteRun& last = bridged.back().run;
            // After a removal, the same note on both sides becomes one run, stretched from the
            // kept run's start to this run's end.
            last.duration = r.start + r.duration - last.start;
            bridged.back().disturbed = bridged.back().disturbed || gapBefore;
        } else {
            bridged.push_back({r, gapBefore});
        }
        gapBefore = false;
    }
    return bridged;
}

HeldChain followHeld(const std::vector<BridgedRun>& runs, std::size_t first, const Melody& melody,
                     int firstEntry, const HeldRules& rules) {
    // Enough loops that no chain in a recording can outrun them.
    const std::vector<HeldNote> held = heldNotes(melody, firstEntry, 16 * 64);
    HeldChain chain;
    chain.first = chain.last = first;
    chain.start = first < runs.size() ? runs[first].run.start : 0;
    std::size_t h = 0;
    int entries = 0;  // entries of the held notes matched, the last one included
    for (std::size_t i = first; i < runs.size() && h < held.size(); ++i) {
        const int lostSoFar = chain.lost;
        if (runs[i].run.note != held[h].note) {
            // Lost in a dropout next to it: the next held note is heard instead.
            const bool nearGap = runs[i].disturbed || (i > first && runs[i - 1].disturbed);
            // A mismatch is forgiven only after the first run, and only next to a disturbed run.
            // The run must also be the following held note, and within the lostNotes limit. For
            // example, with A B C heard as A C after a dropout, B counts as lost, its entries are
            // added, and C is matched.
            if (i == first || !nearGap || h + 1 >= held.size() ||
                runs[i].run.note != held[h + 1].note || chain.lost >= rules.lostNotes)
                break;
            ++chain.lost;
            entries += held[h].count;
            ++h;
        }
        const bool lostBefore = chain.lost != lostSoFar;
        // The held note before this one lasted its count of notes, unless it
        // was the first (cut by the change that started it) or disturbed.
        const bool checked = i > first + 1 || (i == first + 1 && rules.firstWhole);
        // Run i − 1 is the match for held[h − 1]. With a count of 2, for example, its length must
        // lie within 0.4 ± 0.15 s, so between 0.25 and 0.55 s.
        if (checked && !runs[i - 1].disturbed && !lostBefore) {
            const double expected = held[h - 1].count * rules.noteSeconds;
            if (std::fabs(runs[i - 1].run.duration - expected) > rules.lengthTolerance)
                break;
        }
        entries += held[h].count;
        chain.last = i;
        ++h;
    }
    if (h > 0)
        chain.entries = entries - held[h - 1].count;
    return chain;
}

HeldChain longestHeldChain(const std::vector<BridgedRun>& runs, const Melody& melody,
                           int firstEntry, double fromSeconds, double toSeconds,
                           const HeldRules& rules) {
    HeldChain best;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const NoteRun& r = runs[i].run;
        // Runs that end before the window or start after it are skipped. A run that starts earlier
        // but lasts into the window may still begin a chain.
        if (r.start + r.duration < fromSeconds || r.start > toSeconds)
            continue;
        const HeldChain chain = followHeld(runs, i, melody, firstEntry, rules);
        // Only a strictly longer chain replaces the best, so on a tie the earliest start wins.
        if (chain.entries > best.entries)
            best = chain;
    }
    return best;
}

}  // namespace e2e
