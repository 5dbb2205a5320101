// The shipped library's default MIDI output: FluidSynth with the system's
// General MIDI SoundFont.
#include "platform/fluidsynth/fluidsynth_output.h"

MidiOutputOpening openDefaultMidiOutput() {
    return FluidSynthOutput::open(kDefaultSoundFontPath, defaultAudioDrivers());
}
