#include "platform/fluidsynth/fluidsynth_output.h"

#include <algorithm>
#include <utility>

#include "platform/audio/pause_silencer.h"

MidiOutputOpening FluidSynthOutput::start(std::unique_ptr<FluidSynthSynth> synth) {
    if (!synth) {
        return {nullptr, kMidiError};
    }
    std::unique_ptr<FluidSynthOutput> output(new FluidSynthOutput(std::move(synth)));
    output->audio_ = orolune::audio::AudioKeeper::start(renderSource(*output->synth_));
    if (!output->audio_) {
        return {nullptr, kMidiNoMemory};
    }
    return {std::move(output), kMidiOk};
}

orolune::audio::RenderSource FluidSynthOutput::renderSource(FluidSynthSynth& synth) {
    FluidSynthSynth* source = &synth;
    return orolune::audio::silencedAfterPauses(
        [source](float* leftRight, int frames) {
            if (!source->renderInterleaved(leftRight, frames)) {
                std::fill(leftRight, leftRight + 2 * frames, 0.0f);
            }
        },
        [source] { source->silenceVoices(); });
}

FluidSynthOutput::FluidSynthOutput(std::unique_ptr<FluidSynthSynth> synth)
    : synth_(std::move(synth)) {}

FluidSynthOutput::~FluidSynthOutput() {
    // The audio threads render from the synth: they end first.
    audio_.reset();
}

MidiResult FluidSynthOutput::sendShortMessage(std::uint32_t message) {
    synth_->play(message);
    return kMidiOk;
}

bool FluidSynthOutput::waitUntilSounding(std::chrono::milliseconds timeout) {
    return audio_->waitUntilSounding(timeout);
}
