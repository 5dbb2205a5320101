// The melody as a Standard MIDI File: format 1, 480 ticks per quarter note; a
// tempo track (150 beats per minute, 4/4) and one track with the track name,
// the region as a text event, the instrument's program change and the
// sixteen notes as the player sends them (eighth notes of 200 ms, velocity
// 64, MIDI channel 1), repeated for the loops asked.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "melody/profile.h"

namespace melody {

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kTicksPerNote = kTicksPerQuarter / 2;
inline constexpr int kBeatsPerMinute = 150;
inline constexpr int kNoteMilliseconds = 200;
inline constexpr int kVelocity = 64;
inline constexpr int kChannel = 0;  // MIDI channel 1
inline constexpr int kDefaultLoops = 4;
inline constexpr int kDefaultProgram = 48;

struct Recording {
    Degrees degrees{};
    int program = kDefaultProgram;  // 0..127
    int loops = kDefaultLoops;      // at least 1
    std::string regionText;
};

std::vector<std::byte> standardMidiFile(const Recording& recording);

}  // namespace melody
