// A General MIDI synthesizer in the process: FluidSynth settings and synth with
// one SoundFont loaded. It plays short messages and can render audio itself,
// so it works with or without an audio driver attached.
#pragma once

#include <cstdint>
#include <fluidsynth.h>
#include <memory>
#include <string>

class FluidSynthSynth {
public:
    static constexpr double kSampleRate = 44100.0;

    // Null when FluidSynth cannot be set up or the SoundFont does not load.
    static std::unique_ptr<FluidSynthSynth> create(const std::string& soundFontPath);

    ~FluidSynthSynth();
    FluidSynthSynth(const FluidSynthSynth&) = delete;
    FluidSynthSynth& operator=(const FluidSynthSynth&) = delete;

    // Note on, note off and program change; other messages are ignored.
    void play(std::uint32_t shortMessage);

    // Renders frames of stereo audio into the two channel buffers.
    // Only for a synth without an audio driver, which would render concurrently.
    bool render(float* left, float* right, int frames);

    fluid_settings_t* settings() const { return settings_; }
    fluid_synth_t* synth() const { return synth_; }

private:
    FluidSynthSynth(fluid_settings_t* settings, fluid_synth_t* synth);

    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
};
