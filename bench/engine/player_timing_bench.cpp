// How steadily the melody player keeps its tempo: 50 notes through the real
// player thread onto the recording output, note-on times measured there.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/melody.h"
#include "common/midi_message.h"
#include "engine/orolib.h"
#include "tests/doubles/recording_midi_out.h"

namespace {

constexpr std::size_t kNotes = 50;
// The player's note length, converted to milliseconds, is the interval every note-on should keep.
constexpr double kNoteMs =
    std::chrono::duration<double, std::milli>(orolune::melody::kNoteLength).count();

// Keeps only note-on messages, in the order they were recorded, with their timestamps.
std::vector<std::chrono::steady_clock::time_point> noteOnTimes(
    const MidiRecording::Events& events) {
    std::vector<std::chrono::steady_clock::time_point> times;
    for (const auto& e : events) {
        if (e.kind == RecordedMidiEvent::Kind::Message &&
            orolune::midi::unpackShortMessage(e.message).command() == orolune::midi::kNoteOn) {
            times.push_back(e.time);
        }
    }
    return times;
}

double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
    // Sixteen degrees for the player to loop over.
    SetNotes(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    StartPlay();
    // waitUntil re-checks the predicate until at least 50 note-ons are recorded or 30 seconds
    // pass; done is false on timeout.
    const bool done = MidiRecording::instance().waitUntil(
        [](const MidiRecording::Events& events) { return noteOnTimes(events).size() >= kNotes; },
        std::chrono::seconds(30));
    // The player is stopped before the events are read again, so nothing arrives while they are
    // examined.
    StopPlay();
    const auto times = noteOnTimes(MidiRecording::instance().events());
    if (!done || times.size() < kNotes) {
        std::fprintf(stderr, "only %zu notes were played\n", times.size());
        return 1;
    }

    double sum = 0;
    double worst = 0;
    double longest = 0;
    // Starts high so the first interval replaces it.
    double shortest = 1e9;
    // Only the first 50 note-ons are used, even if more were recorded, giving 49 intervals.
    for (std::size_t i = 1; i < kNotes; ++i) {
        const double interval = ms(times[i] - times[i - 1]);
        sum += interval;
        worst = std::max(worst, std::abs(interval - kNoteMs));
        longest = std::max(longest, interval);
        shortest = std::min(shortest, interval);
    }
    const double mean = sum / static_cast<double>(kNotes - 1);
    // Drift compares the first-to-last span with 49 note lengths, so a steady error of 0.1 ms per
    // note shows as 4.9 ms.
    const double span = ms(times[kNotes - 1] - times[0]);
    std::printf("player: %zu notes, %zu note-on intervals\n", kNotes, kNotes - 1);
    std::printf("mean interval           : %.3f ms (deviation %+.3f ms, goal within 0.5 ms)\n",
                mean, mean - kNoteMs);
    std::printf("shortest / longest      : %.3f / %.3f ms\n", shortest, longest);
    std::printf("worst deviation         : %.3f ms\n", worst);
    std::printf("drift over 49 intervals : %+.3f ms (first to last note on %.3f ms vs %.0f ms)\n",
                span - (kNotes - 1) * kNoteMs, span, (kNotes - 1) * kNoteMs);
    return 0;
}
