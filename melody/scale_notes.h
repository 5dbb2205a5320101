// The notes the player sends for the scale degrees: degrees 0 to 8 are C5 to
// D6 of the C-major scale, every other degree the out-of-scale note 120.
// The engine's player keeps the same table; the exports sound as it plays.
#pragma once

#include <string>

namespace melody {

inline constexpr int kOutOfScaleNote = 120;

int noteOfDegree(int degree);

// "C5", "F#4", ...: the note's letter and octave, middle C (60) being C4.
std::string noteName(int note);

}  // namespace melody
