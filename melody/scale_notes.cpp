/*
 * Forwards the degree-to-note mapping and names MIDI notes.
 */
#include "melody/scale_notes.h"

#include <array>

#include "common/melody.h"

namespace melody {

int noteOfDegree(int degree) { return orolune::melody::noteOfDegree(degree); }

std::string noteName(int note) {
    static constexpr std::array<const char*, 12> kLetters = {"C",  "C#", "D",  "D#", "E",  "F",
                                                             "F#", "G",  "G#", "A",  "A#", "B"};
    // For note 61, index 1 gives "C#" and octave 61/12 − 1 = 4, giving "C#4".
    return std::string(kLetters[static_cast<std::size_t>(note % 12)]) +
           std::to_string(note / 12 - 1);
}

}  // namespace melody
