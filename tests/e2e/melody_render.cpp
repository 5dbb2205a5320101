/*
 * Renders a list of notes offline through FluidSynth into mono Audio. Once the SoundFont is
 * loaded, it writes the lead silence, then for each note a note on, that note's length of output
 * and a note off, and finally the tail. Every render call appends its frames, so the lengths add
 * up one after another in the samples.
 */
#include "tests/e2e/melody_render.h"

#include <fluidsynth.h>
#include <memory>

namespace e2e {
namespace {

struct SynthParts {
    // The settings are made together with the struct. The synth, set later, is deleted before
    // them.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    ~SynthParts() {
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
};

void render(fluid_synth_t* synth, Audio& audio, double seconds) {
    // Frames round to the nearest whole number: 0.2 s at 44100 Hz is 8820.
    const auto frames = static_cast<int>(seconds * audio.sampleRate + 0.5);
    std::vector<float> left(frames), right(frames);
    fluid_synth_write_float(synth, frames, left.data(), 0, 1, right.data(), 0, 1);
    for (int i = 0; i < frames; ++i)
        audio.samples.push_back(0.5f * (left[i] + right[i]));
}

}  // namespace

Audio renderMelody(const RenderRequest& request) {
    Audio audio;
    audio.sampleRate = request.sampleRate;
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    SynthParts parts;
    fluid_settings_setnum(parts.settings, "synth.sample-rate", request.sampleRate);
    parts.synth = new_fluid_synth(parts.settings);
    // On failure the audio keeps its sample rate but has no samples.
    if (!parts.synth ||
        fluid_synth_sfload(parts.synth, request.soundFont.c_str(), 1) == FLUID_FAILED)
        return audio;
    fluid_synth_program_change(parts.synth, 0, request.program);
    render(parts.synth, audio, request.leadSeconds);
    for (std::size_t i = 0; i < request.notes.size(); ++i) {
        const int note = request.notes[i];
        // Every note is struck on channel 0 at velocity 64.
        fluid_synth_noteon(parts.synth, 0, note, 64);
        const bool first = i == 0 && request.firstNoteSeconds > 0;
        render(parts.synth, audio, first ? request.firstNoteSeconds : request.noteSeconds);
        fluid_synth_noteoff(parts.synth, 0, note);
    }
    render(parts.synth, audio, request.tailSeconds);
    return audio;
}

}  // namespace e2e
