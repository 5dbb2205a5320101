// The notes the player sends for the scale degrees: degrees 0 to 8 are C5 to
// D6 of the C-major scale, every other degree the out-of-scale note 120.
// The table is the engine player's own, so the exports sound as it plays.
#pragma once

#include <string>

#include "common/melody.h"

namespace melody {

inline constexpr int kOutOfScaleNote = orolune::melody::kOutOfScaleNote;

int noteOfDegree(int degree);

// "C5", "F#4", ...: the note's letter and octave, middle C (60) being C4.
std::string noteName(int note);

}  // namespace melody
