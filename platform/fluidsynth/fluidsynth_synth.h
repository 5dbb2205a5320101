// A General MIDI synthesizer in the process: FluidSynth settings and synth with
// one SoundFont, of which only the presets in use are read. It plays short
// messages and renders audio on request; its calls are safe from several
// threads (FluidSynth locks its own state).
#pragma once

#include <cstdint>
#include <fluidsynth.h>
#include <memory>
#include <string>

class FluidSynthSynth {
public:
    static constexpr double kSampleRate = 44100.0;
    static constexpr int kMelodyChannel = 0;  // the one channel the engine plays

    // Null when FluidSynth cannot be set up or the SoundFont does not load.
    static std::unique_ptr<FluidSynthSynth> create(const std::string& soundFontPath);

    ~FluidSynthSynth();
    FluidSynthSynth(const FluidSynthSynth&) = delete;
    FluidSynthSynth& operator=(const FluidSynthSynth&) = delete;

    // Note on, note off and program change; other messages are ignored.
    void play(std::uint32_t shortMessage);

    // Ends every sounding voice at once, without a release; the channels keep
    // their instruments.
    void silenceVoices();

    // Renders frames of stereo audio into the two channel buffers.
    bool render(float* left, float* right, int frames);
    // The same into one buffer of interleaved left and right samples.
    bool renderInterleaved(float* leftRight, int frames);

    fluid_settings_t* settings() const { return settings_; }
    fluid_synth_t* synth() const { return synth_; }

private:
    FluidSynthSynth(fluid_settings_t* settings, fluid_synth_t* synth);

    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
};
