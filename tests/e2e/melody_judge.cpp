/*
 * Matches tracked note runs against 16-note looping melodies and turns the matches into a verdict.
 * follow walks the runs from one start run and melody entry, letting hidden, fragment and misheard
 * runs pass under ChainRules. longestChain tries every start run in a time range and every entry,
 * and keeps the chain covering the most notes. judgeRecording first finds the dropouts so the
 * rules can excuse disturbed runs, then finds the after-drag melody and limits the start-up search
 * to end before it, then checks the scale's slots, both tempos and the silence after Quit.
 */
#include "tests/e2e/melody_judge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace e2e {
namespace {

// All three arguments are passed as doubles, so every conversion in fmt must take a double; text
// longer than 199 characters is cut.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
    char text[200];
    std::snprintf(text, sizeof text, fmt, a, b, c);
    return text;
}

// A run counts as disturbed when it overlaps a dropout after being widened by dropoutReach on each
// side; a run from 1.00 to 1.20 s is disturbed by any dropout that starts before 1.30 s and ends
// after 0.90 s.
bool nearDropout(const NoteRun& run, const ChainRules& rules) {
    for (const Dropout& d : rules.dropouts)
        if (d.start < run.start + run.duration + rules.dropoutReach &&
            d.start + d.duration > run.start - rules.dropoutReach)
            return true;
    return false;
}

Chain follow(const std::vector<NoteRun>& runs, std::size_t first, std::size_t lastRun,
             const Melody& melody, int entry, const ChainRules& rules) {
    // Fields in order: first, count, entry, steps, irregular.
    Chain chain{first, 0, entry, {}, 0};
    // Steps grow past 15 over several loops, and the modulo wraps them; step 16 from entry 1 reads
    // entry 1 again.
    const auto note = [&](int step) { return melody[(entry + step) % 16]; };
    int step = 0, tolerated = 0;  // irregular runs away from dropouts
    for (std::size_t i = first; i < runs.size() && i <= lastRun; ++i) {
        const NoteRun& run = runs[i];
        if (run.note != note(step)) {
            // An irregular run can never open a chain. It also needs a following run inside
            // lastRun to confirm it.
            if (i == first || i + 1 >= runs.size() || i + 1 > lastRun)
                break;
            const bool disturbed = nearDropout(run, rules);
            const int next = runs[i + 1].note;
            // Notes the run before may hide: as many as its length has room for.
            const int room =
                static_cast<int>(
                    std::floor((runs[i - 1].duration - rules.maskingSeconds) / rules.noteSeconds)) +
                1;
            // With maskingSeconds 0.25 and noteSeconds 0.2, a previous run of 0.5 s gives room
            // floor(0.25 / 0.2) + 1 = 2. A run shorter than 0.25 s gives room 0, so it hides
            // nothing.
            int hidden = 0;
            // The nearest later entry that matches wins, because the loop stops at the first
            // match.
            for (int j = 1; j <= room && !hidden; ++j)
                if (run.note == note(step + j))
                    hidden = j;
            // A fragment is a short or disturbed run whose next run still plays the note expected
            // here.
            const bool fragment =
                (disturbed || run.duration <= rules.fragmentSeconds) && next == note(step);
            // A misheard run is disturbed and followed by the next expected note, so it stands in
            // for the note expected here.
            const bool misheard = disturbed && next == note(step + 1);
            const int cost = hidden ? hidden : 1;
            // A run that fits no pattern ends the chain. An undisturbed one also ends it once its
            // cost would push the tolerated total past rules.irregular. Disturbed runs are added
            // to chain.irregular but never count toward that cap.
            if (!(hidden || fragment || misheard) ||
                (!disturbed && tolerated + cost > rules.irregular))
                break;
            chain.irregular += cost;
            if (!disturbed)
                tolerated += cost;
            if (hidden) {
                // After skipping the hidden notes, control falls through and records this run at
                // the step that follows them.
                step += hidden;  // the hidden notes
            } else if (fragment) {
                // Repeating step - 1 marks the run as a fragment, which slotErrors skips. continue
                // leaves step unchanged, so the next run is checked against the same note.
                chain.steps.push_back(step - 1);  // belongs to the note before
                ++chain.count;
                continue;
            }  // a misheard run stands for the note expected here
        }
        // Matching runs and misheard runs both advance to the next entry.
        chain.steps.push_back(step++);
        ++chain.count;
    }
    return chain;
}

}  // namespace

// Tries each run whose onset lies within the range, stopping at lastRun, with each permitted
// entry. notes() includes hidden notes. A tie keeps the earlier chain, because only a strictly
// larger count replaces it.
Chain longestChain(const std::vector<NoteRun>& runs, const Melody& melody, double fromSeconds,
                   double toSeconds, std::optional<int> firstEntry, std::size_t lastRun,
                   const ChainRules& rules) {
    Chain best;
    for (std::size_t i = 0; i < runs.size() && i <= lastRun; ++i) {
        if (runs[i].start < fromSeconds || runs[i].start > toSeconds)
            continue;
        for (int entry = 0; entry < 16; ++entry) {
            if (firstEntry && entry != *firstEntry)
                continue;
            Chain chain = follow(runs, i, lastRun, melody, entry, rules);
            if (chain.notes() > best.notes())
                best = std::move(chain);
        }
    }
    return best;
}

// Chains of fewer than three runs give 0. The time between the onsets of the second and last runs
// is divided by the steps between them; onsets at 0.4 and 2.0 s on steps 1 and 9 give 0.2 s per
// note.
double secondsPerNote(const std::vector<NoteRun>& runs, const Chain& chain) {
    if (chain.count < 3)
        return 0;
    const std::size_t last = chain.count - 1;
    return (runs[chain.first + last].start - runs[chain.first + 1].start) /
           double(chain.steps[last] - chain.steps[1]);
}

std::vector<double> slotErrors(const std::vector<NoteRun>& runs, const Chain& chain,
                               const std::vector<double>& slots) {
    std::vector<double> offsets;
    // Only the first loop is measured, so steps 16 and beyond are left out.
    for (std::size_t k = 0; k < chain.count && chain.steps[k] < 16; ++k) {
        if (k > 0 && chain.steps[k] == chain.steps[k - 1])
            continue;  // a fragment of the note before
        const auto step = static_cast<std::size_t>(chain.steps[k]);
        // Without a slot table, a step's slot is 0.2 s times the step, so step 3 sits at 0.6 s.
        const double slot = step < slots.size() ? slots[step] : 0.2 * chain.steps[k];
        offsets.push_back(runs[chain.first + k].start - slot);
    }
    if (offsets.empty())
        return {};
    std::vector<double> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    // The median offset becomes the grid origin (for an even count, the upper of the two middle
    // values). A few stray onsets therefore do not move the grid for the rest.
    const double grid = sorted[sorted.size() / 2];
    for (double& o : offsets)
        o -= grid;
    return offsets;
}

std::string describeRuns(const std::vector<NoteRun>& runs) {
    std::string text;
    for (const NoteRun& r : runs) {
        text += format("%.2f ", r.start) + noteName(r.note);
        text +=
            format(r.note == kSilence ? " (%.2fs)\n" : " (%.2fs, %.1f Hz)\n", r.duration, r.peakHz);
    }
    return text;
}

std::string describeMelody(const Melody& melody) {
    std::string text;
    for (int note : melody)
        text += (text.empty() ? "" : " ") + noteName(note);
    return text;
}

Verdict judgeRecording(const std::vector<NoteRun>& runs, const Audio& audio, const Melody& startup,
                       const Melody& afterDrag, const Timeline& t, const JudgeSettings& s) {
    Verdict v;
    v.heard = describeRuns(runs);

    // Dropouts while the program plays: from its first note to the click on Quit.
    ChainRules rules = s.chains;
    // When no run sounds, firstSound stays at quit. playing is then 0 and both dropout-share
    // checks are skipped.
    double firstSound = t.quit;
    for (const NoteRun& r : runs)
        if (r.note != kSilence) {
            firstSound = r.start;
            break;
        }
    rules.dropouts = findDropouts(audio, firstSound, t.quit);
    const double dropped = totalSeconds(rules.dropouts), playing = t.quit - firstSound;
    v.summary += format("dropouts: %.0f, %.3f s of %.2f s of play\n", double(rules.dropouts.size()),
                        dropped, playing);
    const std::string dropText = format(
        "the sound drops out %.0f times, %.1f%% of the time it plays (the audio output runs dry)",
        double(rules.dropouts.size()), 100 * dropped / playing);
    // A failing share never also produces a warning.
    if (playing > 0 && dropped > s.dropoutFailShare * playing)
        v.fail(dropText);
    else if (playing > 0 && dropped > s.dropoutWarnShare * playing)
        v.warnings.push_back(dropText);

    // The new melody starts with its entry 1: entry 0 comes a whole loop later.
    const Chain changed = longestChain(runs, afterDrag, t.release + s.changeEarliest,
                                       t.release + s.changeLatest, 1, SIZE_MAX, rules);
    // The change is searched from release + changeEarliest to release + changeLatest; by default
    // that is 0.3 s before to 1.5 s after the release.
    if (changed.notes() < s.notesNeeded) {
        v.fail(format("after the drag (release at %.2fs) expected %.0f notes of the region's "
                      "melody from its entry 1, heard ",
                      t.release, double(s.notesNeeded)) +
               std::to_string(changed.notes()) + "; expected loop: " + describeMelody(afterDrag));
    }

    // Before it, the start-up scale, right up to the change.
    const bool changeFound = changed.count > 0 && changed.first > 0;
    // When the change was found past the first run, the scale search ends on the run just before
    // it, so the two chains never share a run. Otherwise it may run to the end.
    const Chain scale = longestChain(runs, startup, 0, t.release + s.changeLatest, std::nullopt,
                                     changeFound ? changed.first - 1 : SIZE_MAX, rules);
    if (scale.notes() < s.notesNeeded) {
        v.fail("before the drag expected " + std::to_string(s.notesNeeded) +
               " notes of the start-up melody in a row, heard " + std::to_string(scale.notes()) +
               "; expected loop: " + describeMelody(startup));
    } else if (changeFound) {
        // Between the two melodies only a short transient may sound.
        const std::size_t scaleEnd = scale.first + scale.count;
        // The runs between the end of the scale and the first run of the change are strays. More
        // than strayRunsAtChange of them, or any longer than strayRunSeconds, is a failure.
        bool longStray = false;
        for (std::size_t i = scaleEnd; i < changed.first; ++i)
            longStray = longStray || runs[i].duration > s.strayRunSeconds;
        if (changed.first - scaleEnd > s.strayRunsAtChange || longStray)
            v.fail(format(
                "the start-up melody does not lead straight into the new one: it ends at %.2fs, "
                "the new one starts at %.2fs",
                runs[scaleEnd - 1].start + runs[scaleEnd - 1].duration, runs[changed.first].start));
    }

    // The scale from the very first note heard, each note in its slot.
    std::size_t firstSoundRun = 0;
    // Ends as runs.size() when every run is silence.
    while (firstSoundRun < runs.size() && runs[firstSoundRun].note == kSilence)
        ++firstSoundRun;
    if (scale.notes() >= s.notesNeeded) {
        // The scale must open on that very run and on entry 0.
        if (scale.first != firstSoundRun || scale.entry != 0) {
            v.fail(
                format("the start-up scale does not begin with its first note at the first "
                       "sound (%.2fs)",
                       firstSoundRun < runs.size() ? runs[firstSoundRun].start : -1.0));
        }
        const std::vector<double> errors = slotErrors(runs, scale, s.startupSlots);
        double worst = 0;
        std::string strays;
        int misses = 0;
        // errors has one entry per distinct note, so i + 1 is the note number shown in the report.
        for (std::size_t i = 0; i < errors.size(); ++i) {
            worst = std::max(worst, std::fabs(errors[i]));
            if (std::fabs(errors[i]) <= s.slotTolerance)
                continue;
            strays += format(" note %.0f by %.3f s;", double(i + 1), errors[i]);
            // A first note off its slot always fails on its own. Later notes fail together, only
            // when more than slotMisses of them stray.
            if (i == 0)
                v.fail(
                    format("start-up scale: the first note starts %.3f s off its slot: it "
                           "is not as long as the others",
                           errors[i]));
            else
                ++misses;
        }
        if (misses > s.slotMisses)
            v.fail("start-up scale: notes off their 200 ms slots:" + strays);
        v.summary +=
            format("start-up scale's first loop: onsets within %.3f s of their slots", worst) +
            (strays.empty() ? "" : " (off:" + strays + ")") + "\n";
    }

    // Both chains get a summary line, but the tempo check applies only to chains long enough to
    // meet notesNeeded.
    for (const auto& [name, chain] :
         {std::pair{"start-up", &scale}, std::pair{"region", &changed}}) {
        v.summary +=
            std::string(name) + " melody: " + std::to_string(chain->notes()) + " notes in a row";
        if (chain->irregular)
            v.summary += " (" + std::to_string(chain->irregular) + " runs hidden or disturbed)";
        const double pace = secondsPerNote(runs, *chain);
        v.summary += format(", %.3f s per note\n", pace);
        if (chain->notes() >= s.notesNeeded &&
            std::fabs(pace - s.secondsPerNote) > s.tempoTolerance)
            v.fail(std::string(name) +
                   format(" melody: %.3f s per note, expected %.3f", pace, s.secondsPerNote));
    }

    // After Quit the note that sounds may finish; nothing new may start.
    for (const NoteRun& r : runs) {
        // Onsets up to lastOnsetAfterQuit after the click are allowed, for the note already
        // sounding then.
        if (r.note != kSilence && r.start > t.quit + s.lastOnsetAfterQuit)
            v.fail("a note (" + noteName(r.note) +
                   format(") starts at %.2fs, after the Quit click at %.2fs", r.start, t.quit));
    }
    // RMS from silenceAfterGone after the process ended to the end of the recording. If less than
    // 0.2 s of that stretch was recorded, the recording fails as too short and the tail level is
    // not judged.
    const double tail = rmsBetween(audio, t.gone + s.silenceAfterGone, audio.seconds());
    if (audio.seconds() < t.gone + s.silenceAfterGone + 0.2)
        v.fail(format("the recording ends at %.2fs, too soon after the program ended at %.2fs",
                      audio.seconds(), t.gone));
    else if (tail > s.silenceLevel)
        v.fail(format("still sounding after the program ended: RMS %.5f from %.2fs", tail,
                      t.gone + s.silenceAfterGone));
    return v;
}

}  // namespace e2e
