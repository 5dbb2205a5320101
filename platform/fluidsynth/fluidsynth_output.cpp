#include "platform/fluidsynth/fluidsynth_output.h"

#include <algorithm>
#include <alsa/asoundlib.h>
#include <mutex>
#include <utility>

namespace {

void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

// ALSA prints its own complaints (no sound card, unknown device) to the
// terminal; a failed open is reported by its result code alone.
void silenceAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(ignoreAlsaError); });
}

void collectOption(void* data, const char* /*name*/, const char* option) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(option);
}

std::vector<std::string> availableAudioDrivers(fluid_settings_t* settings) {
    std::vector<std::string> drivers;
    fluid_settings_foreach_option(settings, "audio.driver", &drivers, collectOption);
    return drivers;
}

}  // namespace

std::vector<std::string> defaultAudioDrivers() { return {"pulseaudio", "pipewire", "alsa"}; }

MidiOutputOpening FluidSynthOutput::open(const std::string& soundFontPath,
                                         const std::vector<std::string>& audioDrivers) {
    std::unique_ptr<FluidSynthSynth> synth = FluidSynthSynth::create(soundFontPath);
    if (!synth) {
        return {nullptr, kMidiError};
    }
    fluid_settings_t* settings = synth->settings();
    fluid_settings_setint(settings, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(settings, "audio.periods", kPeriods);

    silenceAlsaErrors();
    const std::vector<std::string> available = availableAudioDrivers(settings);
    for (const std::string& driverName : audioDrivers) {
        if (std::find(available.begin(), available.end(), driverName) == available.end()) {
            continue;
        }
        fluid_settings_setstr(settings, "audio.driver", driverName.c_str());
        fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth->synth());
        if (driver != nullptr) {
            return {std::unique_ptr<MidiOutput>(new FluidSynthOutput(std::move(synth), driver)),
                    kMidiOk};
        }
    }
    return {nullptr, kMidiNoDriver};
}

FluidSynthOutput::FluidSynthOutput(std::unique_ptr<FluidSynthSynth> synth,
                                   fluid_audio_driver_t* driver)
    : synth_(std::move(synth)), driver_(driver) {}

FluidSynthOutput::~FluidSynthOutput() {
    // The driver renders from the synth on its own thread: stop it first.
    delete_fluid_audio_driver(driver_);
}

MidiResult FluidSynthOutput::sendShortMessage(std::uint32_t message) {
    synth_->play(message);
    return kMidiOk;
}
