// The melody's facts, each written once: how many notes a melody has, how
// long each sounds, how loud and on which channel, the instrument it starts
// in and how often a recording repeats it. The player sounds one note of
// the note length after the other, without a gap; degrees 0 to 8 are C5 to
// D6 of the C-major scale, every other degree the out-of-scale note 120.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace orolune::melody {

// The sixteen notes sampled from a profile and looped by the player.
inline constexpr int kNoteCount = 16;
inline constexpr std::chrono::milliseconds kNoteLength{200};
inline constexpr std::uint8_t kVelocity = 64;
// MIDI channel 1, counted from 0 as the status byte carries it.
inline constexpr std::uint8_t kChannel = 0;
// "Ensamble Strings", the instrument the window starts in and the command's
// default.
inline constexpr int kDefaultInstrument = 48;
// How often a written melody (MIDI or WAV file) repeats the sixteen notes.
inline constexpr int kDefaultLoops = 4;

inline constexpr std::array<std::int16_t, 9> kScaleNotes = {72, 74, 76, 77, 79, 81, 83, 84, 86};
inline constexpr std::int16_t kOutOfScaleNote = 120;

constexpr std::int16_t noteOfDegree(std::int32_t degree) {
    if (degree < 0 || degree >= static_cast<std::int32_t>(kScaleNotes.size())) {
        return kOutOfScaleNote;
    }
    return kScaleNotes[static_cast<std::size_t>(degree)];
}

}  // namespace orolune::melody
