// The melody's pace and notes: the player sounds one note of this length
// after the other, without a gap; degrees 0 to 8 are C5 to D6 of the C-major
// scale, every other degree the out-of-scale note 120.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace orolune::melody {

inline constexpr std::chrono::milliseconds kNoteLength{200};

inline constexpr std::array<std::int16_t, 9> kScaleNotes = {72, 74, 76, 77, 79, 81, 83, 84, 86};
inline constexpr std::int16_t kOutOfScaleNote = 120;

constexpr std::int16_t noteOfDegree(std::int32_t degree) {
    if (degree < 0 || degree >= static_cast<std::int32_t>(kScaleNotes.size())) {
        return kOutOfScaleNote;
    }
    return kScaleNotes[static_cast<std::size_t>(degree)];
}

}  // namespace orolune::melody
