/*
 * Judges a recording that should hold only the start-up melody, up to the Quit click. First it
 * measures dropouts between the first sounding run and Quit, then the longest run of the melody in
 * a row and its pace. Each measurement is appended to the verdict's summary, and each broken limit
 * goes through Verdict::fail.
 */
#include "tests/e2e/startup_judge.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace e2e {
namespace {

// Formats one or two numbers into at most 199 characters; snprintf truncates anything longer.
std::string format(const char* fmt, double a, double b = 0) {
    char text[200];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

}  // namespace

Verdict judgeStartupOnly(const std::vector<NoteRun>& runs, const Audio& audio,
                         const Melody& startup, double quitSeconds, const JudgeSettings& s) {
    Verdict v;
    v.heard = describeRuns(runs);

    ChainRules rules = s.chains;
    // If no run sounds before the end, firstSound stays at quitSeconds, playing becomes 0 and the
    // dropout share is not judged.
    double firstSound = quitSeconds;
    for (const NoteRun& r : runs)
        if (r.note != kSilence) {
            firstSound = r.start;
            break;
        }
    // The dropouts are stored in the copied chain rules, so longestChain gets them along with the
    // rest of s.chains.
    rules.dropouts = findDropouts(audio, firstSound, quitSeconds);
    const double dropped = totalSeconds(rules.dropouts), playing = quitSeconds - firstSound;
    v.summary += format("dropouts: %.0f, %.3f s", double(rules.dropouts.size()), dropped) +
                 format(" of %.2f s of play\n", playing);
    if (playing > 0 && dropped > s.dropoutFailShare * playing)
        v.fail(format("the sound drops out %.1f%% of the time it plays", 100 * dropped / playing));

    const Chain scale = longestChain(runs, startup, 0, quitSeconds, std::nullopt, SIZE_MAX, rules);
    const double pace = secondsPerNote(runs, scale);
    v.summary += "start-up melody: " + std::to_string(scale.notes()) +
                 format(" notes in a row, %.3f s per note\n", pace);
    // The pace is judged only when enough notes were heard in a row; a chain that is too short
    // reports just the count and the expected loop.
    if (scale.notes() < s.notesNeeded)
        v.fail("expected " + std::to_string(s.notesNeeded) +
               " notes of the start-up melody in a row, heard " + std::to_string(scale.notes()) +
               "; expected loop: " + describeMelody(startup));
    else if (std::fabs(pace - s.secondsPerNote) > s.tempoTolerance)
        v.fail(format("start-up melody: %.3f s per note, expected %.3f", pace, s.secondsPerNote));
    return v;
}

}  // namespace e2e
