// Where the listener hears each note of a melody's first loop when the melody
// is played exactly on time: the note tracker hears a note that starts from
// silence sooner than one that follows another, so the first slot is that
// much earlier than the 200 ms grid of the others (the lag measured on an
// exact rendering, as the median over the loop).
#pragma once

#include <vector>

#include "tests/e2e/melody_judge.h"

namespace e2e {

// Seconds from the first note, one per entry of the first loop; empty when the
// SoundFont cannot be loaded or the rendering is not heard whole.
std::vector<double> heardSlots(const Melody& melody, int program);

}  // namespace e2e
