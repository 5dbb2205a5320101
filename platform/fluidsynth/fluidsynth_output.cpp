/*
 * Wires a FluidSynth synth into live audio. A TimedRenderer plays each message into the synth at
 * its own frame. An AudioKeeper renders from that renderer through a source that silences voices
 * after pauses. FluidSynthOutput owns all three: messages go to the timed renderer, while the
 * keeper's threads pull audio from it.
 */
#include "platform/fluidsynth/fluidsynth_output.h"

#include <algorithm>
#include <utility>

#include "platform/audio/pause_silencer.h"
#include "platform/audio/stream_buffering.h"

MidiOutputOpening FluidSynthOutput::start(std::unique_ptr<FluidSynthSynth> synth) {
    if (!synth) {
        return {nullptr, kMidiError};
    }
    // The constructor is private, hence new rather than make_unique. It builds synth_ and timed_
    // before audio starts rendering from them.
    std::unique_ptr<FluidSynthOutput> output(new FluidSynthOutput(std::move(synth)));
    output->audio_ =
        orolune::audio::AudioKeeper::start(renderSource(*output->synth_, *output->timed_));
    if (!output->audio_) {
        return {nullptr, kMidiNoMemory};
    }
    return {std::move(output), kMidiOk};
}

std::unique_ptr<orolune::audio::TimedRenderer> FluidSynthOutput::timedRenderer(
    FluidSynthSynth& synth) {
    FluidSynthSynth* target = &synth;
    return std::make_unique<orolune::audio::TimedRenderer>(
        [target](std::uint32_t message) { target->play(message); },
        [target](float* leftRight, int frames) {
            // A failed render gives silence rather than leftover buffer contents: 256 frames clear
            // 512 interleaved floats.
            if (!target->renderInterleaved(leftRight, frames)) {
                std::fill(leftRight, leftRight + 2 * frames, 0.0f);
            }
        },
        std::chrono::milliseconds(orolune::audio::kTimedMessageDelayMilliseconds),
        orolune::audio::PauseSilencer::kLongestPause);
}

orolune::audio::RenderSource FluidSynthOutput::renderSource(FluidSynthSynth& synth,
                                                            orolune::audio::TimedRenderer& timed) {
    FluidSynthSynth* target = &synth;
    orolune::audio::TimedRenderer* source = &timed;
    return orolune::audio::silencedAfterPauses(
        [source](float* leftRight, int frames) { source->render(leftRight, frames); },
        [target] { target->silenceVoices(); });
}

// synth_ is declared before timed_, so it is already set when timedRenderer dereferences it.
FluidSynthOutput::FluidSynthOutput(std::unique_ptr<FluidSynthSynth> synth)
    : synth_(std::move(synth)), timed_(timedRenderer(*synth_)) {}

FluidSynthOutput::~FluidSynthOutput() {
    // The audio threads render from the synth: they end first.
    audio_.reset();
}

// The message is handed to the timed renderer; this call always reports kMidiOk.
MidiResult FluidSynthOutput::sendShortMessage(std::uint32_t message) {
    timed_->send(message);
    return kMidiOk;
}

MidiResult FluidSynthOutput::sendShortMessageAt(std::uint32_t message,
                                                std::chrono::steady_clock::time_point due) {
    timed_->sendAt(message, due);
    return kMidiOk;
}

bool FluidSynthOutput::waitUntilSounding(std::chrono::milliseconds timeout) {
    return audio_->waitUntilSounding(timeout);
}
