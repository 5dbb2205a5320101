// Pieces of the melody player that stand on their own.
#pragma once

#include <chrono>
#include <cstdint>

#include "common/melody.h"

// MIDI note of a scale degree: 0..8 are C5 D5 E5 F5 G5 A5 B5 C6 D6 (72..86),
// every other degree is C9 (120).
std::int16_t degreeToNote(std::int32_t degree);

// Entry of the sixteen-note table that the player plays at a given count of
// finished notes. Taken as unsigned, so a count that has wrapped past the
// largest int still gives 0..15 and the loop carries on without a jump.
constexpr unsigned noteIndex(std::int32_t noteCount) {
    constexpr auto kNotes = static_cast<std::uint32_t>(orolune::melody::kNoteCount);
    static_assert((std::uint64_t{1} << 32) % kNotes == 0,
                  "the notes loop on across the count's wrap-around");
    return static_cast<std::uint32_t>(noteCount) % kNotes;
}

// When the note that starts now ends. Notes are paced on a fixed grid of note lengths
// from the previous note's end, so the time the sends take and the sleeps'
// lateness do not add up over a melody. A note that would be cut to less
// than half its length (the thread was held up) starts a new grid instead of
// rushing through the notes it missed.
inline std::chrono::steady_clock::time_point nextNoteEnd(
    std::chrono::steady_clock::time_point previousEnd, std::chrono::steady_clock::time_point now) {
    constexpr auto kNote = orolune::melody::kNoteLength;
    const auto onGrid = previousEnd + kNote;
    return onGrid - now >= kNote / 2 ? onGrid : now + kNote;
}
