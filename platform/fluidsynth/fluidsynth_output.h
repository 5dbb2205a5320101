// The default MIDI output: a FluidSynth synthesizer playing through the
// system's audio server, or ALSA when there is none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fluidsynth/fluidsynth_synth.h"
#include "platform/midi_output.h"

inline constexpr const char* kDefaultSoundFontPath = "/usr/share/sounds/sf2/default-GM.sf2";

// Audio drivers tried in order; those this FluidSynth build lacks are skipped.
std::vector<std::string> defaultAudioDrivers();

class FluidSynthOutput : public MidiOutput {
public:
    // Audio buffer. The PulseAudio driver sizes its stream from the period
    // alone: 4096 frames (about 93 ms at 44.1 kHz) let the synthesizer thread
    // be late on a busy two-core machine without gaps; with 512 frames the
    // stream held under 10 ms and the sound dropped out under load. ALSA
    // takes the period count as well: two periods keep its delay near 0.2 s.
    static constexpr int kPeriodFrames = 4096;
    static constexpr int kPeriods = 2;

    // Fails with kMidiError when the SoundFont does not load and with
    // kMidiNoDriver when none of the audio drivers starts.
    static MidiOutputOpening open(const std::string& soundFontPath,
                                  const std::vector<std::string>& audioDrivers);

    ~FluidSynthOutput() override;

    MidiResult sendShortMessage(std::uint32_t message) override;

private:
    FluidSynthOutput(std::unique_ptr<FluidSynthSynth> synth, fluid_audio_driver_t* driver);

    std::unique_ptr<FluidSynthSynth> synth_;
    fluid_audio_driver_t* driver_;
};
