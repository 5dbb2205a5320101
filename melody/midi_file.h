// The melody as a Standard MIDI File: format 1, 480 ticks per quarter note; a
// tempo track (150 beats per minute, 4/4) and one track with the track name,
// the region as a text event, the instrument's program change and the
// sixteen notes as the player sends them (each the note length long, with
// the melody's velocity and channel), repeated for the loops asked. At
// 150 beats per minute a note of 200 ms is an eighth note.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "common/melody.h"
#include "melody/profile.h"

namespace orolune::melody {

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kBeatsPerMinute = 150;

// The tempo as the file gives it: microseconds per quarter note, in the three
// bytes of the tempo event.
inline constexpr std::chrono::microseconds kQuarterLength =
    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::minutes{1}) /
    kBeatsPerMinute;
static_assert(kQuarterLength * kBeatsPerMinute == std::chrono::minutes{1},
              "a quarter note is a whole number of microseconds at the file's tempo");
static_assert(kQuarterLength.count() < (1 << 24),
              "the tempo fits the three bytes of the file's tempo event");

// A note's length in ticks at that tempo. It must come out whole, or the
// notes would drift from the player's over the loops.
static_assert(kNoteLength * kTicksPerQuarter % kQuarterLength == std::chrono::microseconds::zero(),
              "the note length is a whole number of ticks at the file's tempo");
inline constexpr int kTicksPerNote =
    static_cast<int>(kNoteLength * kTicksPerQuarter / kQuarterLength);

struct Recording {
    Degrees degrees{};
    int program = kDefaultInstrument;  // 0..127
    int loops = kDefaultLoops;         // at least 1
    std::string regionText;
};

std::vector<std::byte> standardMidiFile(const Recording& recording);

}  // namespace orolune::melody
