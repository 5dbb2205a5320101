// The shipped library's default MIDI output: FluidSynth with the first
// General MIDI SoundFont found in the usual places.
#include "platform/fluidsynth/sound_font_opening.h"

MidiOutputOpening openDefaultMidiOutput() {
    return openOutputOnSoundFont(orolune::sound::findSoundFont);
}
