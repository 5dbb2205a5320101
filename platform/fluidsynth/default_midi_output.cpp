// The shipped library's default MIDI output: FluidSynth with the first
// General MIDI SoundFont found, saying once why it is silent when none loads.
#include <string>

#include "platform/audio/silence_notice.h"
#include "platform/fluidsynth/fluidsynth_output.h"
#include "platform/sound_font/sound_font_search.h"

namespace {

// Joins the searched places with commas: lookedIn of a and b gives "a, b".
std::string noSoundFontLine(const orolune::sound::SoundFontSearch& search) {
    std::string places;
    for (const std::string& place : search.lookedIn) {
        places += (places.empty() ? "" : ", ") + place;
    }
    return "Orolune: no sound: no General MIDI SoundFont found (looked in " + places +
           "); install fluid-soundfont-gm or set " + orolune::sound::kSoundFontVariable;
}

}  // namespace

MidiOutputOpening openDefaultMidiOutput() {
    std::unique_ptr<FluidSynthSynth> synth;
    const orolune::sound::SoundFontSearch search =
        orolune::sound::findSoundFont([&synth](const std::string& path) {
            synth = FluidSynthSynth::create(path);
            return synth != nullptr;
        });
    for (const std::string& line : search.skipped) {
        orolune::audio::noticeSkippedSoundFont("Orolune: SoundFont skipped: " + line);
    }
    // With no synth, the reason goes to the silence notice under the NoSoundFont cause, and the
    // opening fails with kMidiError.
    if (!synth) {
        orolune::audio::noticeSilenceOnce(orolune::audio::SilentCause::NoSoundFont,
                                          noSoundFontLine(search));
        return {nullptr, kMidiError};
    }
    return FluidSynthOutput::start(std::move(synth));
}
