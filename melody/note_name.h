// A MIDI note's name as the reports print it. Which note a scale degree
// sounds is the melody's own fact (common/melody.h).
#pragma once

#include <string>

namespace orolune::melody {

// "C5", "F#4", ...: the note's letter and octave, middle C (60) being C4.
std::string noteName(int note);

}  // namespace orolune::melody
