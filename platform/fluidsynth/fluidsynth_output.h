// The default MIDI output: a FluidSynth synthesizer whose audio goes out
// through an output of our own (PulseAudio, or ALSA when there is no server),
// kept connected beside the caller.
#pragma once

#include <chrono>
#include <memory>

#include "platform/audio/audio_keeper.h"
#include "platform/audio/timed_renderer.h"
#include "platform/fluidsynth/fluidsynth_synth.h"
#include "platform/midi_output.h"

class FluidSynthOutput : public MidiOutput {
public:
    // Succeeds as soon as the synthesizer is there: the audio connection is
    // made, and remade, on the output's own threads. Fails with kMidiNoMemory
    // only when those threads cannot start.
    static MidiOutputOpening start(std::unique_ptr<FluidSynthSynth> synth);

    // The synthesizer rendered with each message at its own frame.
    static std::unique_ptr<orolune::audio::TimedRenderer> timedRenderer(FluidSynthSynth& synth);

    // What the audio output plays: the synthesizer through `timed`, whose
    // voices are silenced before the first block and after any pause in the
    // output's requests, so that notes sent while nothing rendered never
    // sound at once.
    static orolune::audio::RenderSource renderSource(FluidSynthSynth& synth,
                                                     orolune::audio::TimedRenderer& timed);

    ~FluidSynthOutput() override;

    MidiResult sendShortMessage(std::uint32_t message) override;
    MidiResult sendShortMessageAt(std::uint32_t message,
                                  std::chrono::steady_clock::time_point due) override;
    bool waitUntilSounding(std::chrono::milliseconds timeout) override;

private:
    explicit FluidSynthOutput(std::unique_ptr<FluidSynthSynth> synth);

    std::unique_ptr<FluidSynthSynth> synth_;
    std::unique_ptr<orolune::audio::TimedRenderer> timed_;  // plays into synth_
    std::unique_ptr<orolune::audio::AudioKeeper> audio_;    // renders from both: stopped first
};
