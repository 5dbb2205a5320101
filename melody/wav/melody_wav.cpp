#include "melody/wav/melody_wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fluidsynth.h>
#include <memory>
#include <mutex>

#include "common/melody.h"
#include "platform/sound_font/sound_font_search.h"

namespace orolune::melody {

namespace {

constexpr int kFramesPerNote = kWavSampleRate * kNoteLength.count() / 1000;
constexpr int kReleaseFrames = kWavSampleRate * kWavReleaseMilliseconds / 1000;

// The library's own messages would reach the terminal; failures are said in
// the program's words instead.
void silenceFluidSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// A synthesizer for offline rendering, as the program's output sets it up:
// 44.1 kHz, only the presets in use read from the SoundFont.
struct OfflineSynth {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth;

    bool create() {
        silenceFluidSynthLog();
        settings.reset(new_fluid_settings());
        if (!settings)
            return false;
        fluid_settings_setnum(settings.get(), "synth.sample-rate", kWavSampleRate);
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        synth.reset(new_fluid_synth(settings.get()));
        return synth != nullptr;
    }
    bool load(const std::string& path) {
        return fluid_synth_sfload(synth.get(), path.c_str(), 0) != FLUID_FAILED;
    }
    // Renders in floats and rounds to 16 bits here: FluidSynth's own 16-bit
    // output dithers every sample, which costs more than the rendering.
    void write(std::vector<int16_t>& out, int frames) {
        buffer.resize(2 * static_cast<std::size_t>(frames));
        fluid_synth_write_float(synth.get(), frames, buffer.data(), 0, 2, buffer.data(), 1, 2);
        for (float sample : buffer) {
            const float scaled = std::clamp(sample * 32768.0f, -32768.0f, 32767.0f);
            out.push_back(static_cast<int16_t>(std::lrint(scaled)));
        }
    }
    std::vector<float> buffer;
};

void putLittleEndian(std::vector<std::byte>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

void putText(std::vector<std::byte>& out, const char* text) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>(text[i]));
}

WavRendering renderLoaded(OfflineSynth& synth, const Recording& recording) {
    const int loops = recording.loops < 1 ? 1 : recording.loops;
    fluid_synth_program_change(synth.synth.get(), kChannel, recording.program & 0x7F);
    std::vector<int16_t> samples;
    samples.reserve(
        2 * (static_cast<std::size_t>(loops) * kNoteCount * kFramesPerNote + kReleaseFrames));
    for (int loop = 0; loop < loops; ++loop) {
        for (int16_t degree : recording.degrees) {
            const int note = noteOfDegree(degree);
            fluid_synth_noteon(synth.synth.get(), kChannel, note, kVelocity);
            synth.write(samples, kFramesPerNote);
            fluid_synth_noteoff(synth.synth.get(), kChannel, note);
        }
    }
    synth.write(samples, kReleaseFrames);
    WavRendering result;
    result.bytes = wavFileBytes(samples, kWavSampleRate);
    return result;
}

}  // namespace

std::vector<std::byte> wavFileBytes(const std::vector<int16_t>& interleaved, int sampleRate) {
    constexpr int kChannels = 2;
    constexpr int kBytesPerSample = 2;
    const auto dataBytes = static_cast<uint32_t>(interleaved.size() * kBytesPerSample);
    std::vector<std::byte> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    putLittleEndian(out, 36 + dataBytes, 4);
    putText(out, "WAVE");
    putText(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, kChannels, 2);
    putLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    putLittleEndian(out, static_cast<uint32_t>(sampleRate * kChannels * kBytesPerSample), 4);
    putLittleEndian(out, kChannels * kBytesPerSample, 2);
    putLittleEndian(out, 8 * kBytesPerSample, 2);
    putText(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (int16_t sample : interleaved)
        putLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return out;
}

WavRendering renderWavWith(const Recording& recording, const std::string& soundFontPath) {
    OfflineSynth synth;
    if (!synth.create())
        return WavRendering{{}, {}, "the synthesizer could not be created"};
    if (!orolune::sound::hasSoundFontHeader(soundFontPath) || !synth.load(soundFontPath))
        return WavRendering{{}, {}, soundFontPath + ": not a SoundFont that can be loaded"};
    WavRendering result = renderLoaded(synth, recording);
    result.soundFont = soundFontPath;
    return result;
}

WavRendering renderWav(const Recording& recording) {
    OfflineSynth synth;
    if (!synth.create())
        return WavRendering{{}, {}, "the synthesizer could not be created"};
    const orolune::sound::SoundFontSearch search = orolune::sound::findSoundFont(
        [&synth](const std::string& path) { return synth.load(path); });
    if (search.chosen.empty()) {
        std::string error = "no SoundFont found";
        if (!search.skipped.empty())
            error += " (" + search.skipped.front() + ")";
        else
            error += "; set " + std::string(orolune::sound::kSoundFontVariable) +
                     " to a General MIDI SoundFont";
        return WavRendering{{}, {}, error};
    }
    WavRendering result = renderLoaded(synth, recording);
    result.soundFont = search.chosen;
    return result;
}

}  // namespace orolune::melody
