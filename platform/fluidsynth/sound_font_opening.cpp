/*
 * Opens the FluidSynth output on the first SoundFont that a caller-supplied search accepts. The
 * search gets a loader that creates a synth and loads the file into it, and only a synth whose
 * load succeeded is kept. Each refused file is reported, and when nothing loaded a single silence
 * notice lists every place looked in and the call returns no output with kMidiError.
 */
#include "platform/fluidsynth/sound_font_opening.h"

#include <string>
#include <utility>

#include "platform/audio/silence_notice.h"
#include "platform/fluidsynth/fluidsynth_output.h"

namespace {

std::string noSoundFontLine(const orolune::sound::SoundFontSearch& search) {
    std::string places;
    for (const std::string& place : search.lookedIn) {
        // Places are joined with ", " between them, so places a and b give "a, b", and no places
        // give empty parentheses.
        places += (places.empty() ? "" : ", ") + place;
    }
    return "Orolune: no sound: no General MIDI SoundFont found (looked in " + places +
           "); install fluid-soundfont-gm or set " + orolune::sound::kSoundFontVariable;
}

}  // namespace

MidiOutputOpening openOutputOnSoundFont(const SoundFontSearcher& search) {
    std::unique_ptr<FluidSynthSynth> synth;
    // Each path tried gets a fresh synth, so a synth whose load failed is dropped and never
    // carried to the next candidate.
    const orolune::sound::SoundFontSearch found = search([&synth](const std::string& path) {
        auto created = FluidSynthSynth::create();
        if (!created || !(*created)->loadSoundFont(path)) {
            return false;
        }
        synth = std::move(*created);
        return true;
    });
    for (const std::string& line : found.skipped) {
        orolune::audio::noticeSkippedSoundFont("Orolune: SoundFont skipped: " + line);
    }
    if (!synth) {
        orolune::audio::noticeSilenceOnce(orolune::audio::SilentCause::NoSoundFont,
                                          noSoundFontLine(found));
        return {nullptr, kMidiError};
    }
    return FluidSynthOutput::start(std::move(synth));
}
