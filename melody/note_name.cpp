/*
 * Builds a note name from its letter, note % 12, and its octave, note / 12 − 1: note 61 gives C#4.
 */
#include "melody/note_name.h"

#include <array>

namespace orolune::melody {

std::string noteName(int note) {
    static constexpr std::array<const char*, 12> kLetters = {"C",  "C#", "D",  "D#", "E",  "F",
                                                             "F#", "G",  "G#", "A",  "A#", "B"};
    return std::string(kLetters[static_cast<std::size_t>(note % 12)]) +
           std::to_string(note / 12 - 1);
}

}  // namespace orolune::melody
