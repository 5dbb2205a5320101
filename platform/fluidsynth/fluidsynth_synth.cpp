#include "platform/fluidsynth/fluidsynth_synth.h"

#include <glib.h>
#include <mutex>

#include "common/audio.h"
#include "common/midi_message.h"

namespace {

constexpr const char* kNotCreated = "the synthesizer could not be created";

// Failures are said in the program's words; FluidSynth would otherwise print
// its errors (a missing SoundFont, an unreachable audio server) to the terminal.
void silenceFluidSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

void dropLibraryMessage(const gchar* /*domain*/, GLogLevelFlags /*level*/, const gchar* /*message*/,
                        gpointer /*unused*/) {}

// While it lives, the GLib messages of libraries without a handler of their
// own are dropped. FluidSynth hands a SoundFont its own loader refuses to
// libinstpatch, which prints assertion failures about a broken file; the
// search says in its own line that the file did not load.
class QuietLibraries {
public:
    QuietLibraries() : previous_(g_log_set_default_handler(dropLibraryMessage, nullptr)) {}
    ~QuietLibraries() { g_log_set_default_handler(previous_, nullptr); }
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;

private:
    GLogFunc previous_;
};

}  // namespace

orolune::Outcome<std::unique_ptr<FluidSynthSynth>> FluidSynthSynth::create() {
    silenceFluidSynthLog();
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) {
        return orolune::refuse(kNotCreated);
    }
    fluid_settings_setnum(settings, "synth.sample-rate", orolune::audio::kSampleRate);
    // Only the presets a channel selects are read from the file, when selected:
    // a General MIDI SoundFont is far larger than the one instrument that plays.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) {
        delete_fluid_settings(settings);
        return orolune::refuse(kNotCreated);
    }
    return std::unique_ptr<FluidSynthSynth>(new FluidSynthSynth(settings, synth));
}

orolune::Outcome<void> FluidSynthSynth::loadSoundFont(const std::string& path, int program) {
    // Without the presets reset no channel selects a preset: the melody plays
    // on channel 0 alone, which gets the program asked, and the drum kit of
    // channel 9 and every other channel's piano stay unread.
    const bool loaded = [&] {
        QuietLibraries quiet;
        return fluid_synth_sfload(synth_, path.c_str(), 0) != FLUID_FAILED;
    }();
    if (!loaded ||
        fluid_synth_program_change(synth_, kMelodyChannel, program & 0x7F) == FLUID_FAILED) {
        return orolune::refuse(path + ": not a SoundFont that can be loaded");
    }
    return orolune::done();
}

FluidSynthSynth::FluidSynthSynth(fluid_settings_t* settings, fluid_synth_t* synth)
    : settings_(settings), synth_(synth) {}

FluidSynthSynth::~FluidSynthSynth() {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

void FluidSynthSynth::play(std::uint32_t shortMessage) {
    const auto message = orolune::midi::unpackShortMessage(shortMessage);
    switch (message.command()) {
    case orolune::midi::kNoteOn:
        // Velocity 0 is a note off in MIDI; FluidSynth treats it so as well.
        fluid_synth_noteon(synth_, message.channel(), message.data1, message.data2);
        break;
    case orolune::midi::kNoteOff:
        fluid_synth_noteoff(synth_, message.channel(), message.data1);
        break;
    case orolune::midi::kProgramChange:
        fluid_synth_program_change(synth_, message.channel(), message.data1);
        break;
    default:
        break;
    }
}

void FluidSynthSynth::silenceVoices() { fluid_synth_all_sounds_off(synth_, -1); }

bool FluidSynthSynth::renderInterleaved(float* leftRight, int frames) {
    return fluid_synth_write_float(synth_, frames, leftRight, 0, 2, leftRight, 1, 2) == FLUID_OK;
}
