// Renders a melody offline with the General MIDI SoundFont, the way the
// program's player sends it (note on, 200 ms, note off, next note at once),
// so that the listener can be proved on the real instrument's sound.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/wav_file.h"

namespace e2e {

struct RenderRequest {
    std::string soundFont = "/usr/share/sounds/sf2/default-GM.sf2";
    int program = 48;
    std::vector<int> notes;  // MIDI notes, played in order
    double noteSeconds = 0.2;
    double firstNoteSeconds = 0;  // the first note's length when not 0
    double leadSeconds = 0.3;     // silence before the first note
    double tailSeconds = 1.0;     // after the last note off
    int sampleRate = 44100;
};

// Empty audio if the SoundFont cannot be loaded.
Audio renderMelody(const RenderRequest& request);

}  // namespace e2e
