#include "melody/scale_notes.h"

#include <array>

namespace melody {

int noteOfDegree(int degree) {
    static constexpr std::array<int, 9> kScale = {72, 74, 76, 77, 79, 81, 83, 84, 86};
    if (degree < 0 || degree >= static_cast<int>(kScale.size()))
        return kOutOfScaleNote;
    return kScale[static_cast<std::size_t>(degree)];
}

std::string noteName(int note) {
    static constexpr std::array<const char*, 12> kLetters = {"C",  "C#", "D",  "D#", "E",  "F",
                                                             "F#", "G",  "G#", "A",  "A#", "B"};
    return std::string(kLetters[static_cast<std::size_t>(note % 12)]) +
           std::to_string(note / 12 - 1);
}

}  // namespace melody
