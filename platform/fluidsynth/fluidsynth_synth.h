// A General MIDI synthesizer in the process: FluidSynth settings and synth with
// one SoundFont, of which only the presets in use are read. The one place the
// synthesizer is set up, for the live sound and the WAV file alike, so that
// both render at the same rate with the same settings. It plays short
// messages and renders audio on request; its calls are safe from several
// threads (FluidSynth locks its own state).
#pragma once

#include <cstdint>
#include <fluidsynth.h>
#include <memory>
#include <string>

#include "common/outcome.h"

class FluidSynthSynth {
public:
    static constexpr int kMelodyChannel = 0;  // the one channel the engine plays

    // Renders at common/audio.h's rate. Refused, in one line, when FluidSynth
    // cannot be set up.
    static orolune::Outcome<std::unique_ptr<FluidSynthSynth>> create();

    ~FluidSynthSynth();
    FluidSynthSynth(const FluidSynthSynth&) = delete;
    FluidSynthSynth& operator=(const FluidSynthSynth&) = delete;

    // Loads the SoundFont and sets the melody channel to `program`. Refused,
    // in one line naming the file, when the SoundFont does not load; another
    // file may be tried after.
    orolune::Outcome<void> loadSoundFont(const std::string& path, int program = 0);

    // Note on, note off and program change; other messages are ignored.
    void play(std::uint32_t shortMessage);

    // Ends every sounding voice at once, without a release; the channels keep
    // their instruments.
    void silenceVoices();

    // Renders frames of stereo audio into one buffer of interleaved left and
    // right samples.
    bool renderInterleaved(float* leftRight, int frames);

private:
    FluidSynthSynth(fluid_settings_t* settings, fluid_synth_t* synth);

    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
};
