/*
 * Renders a recording's melody into WAV bytes through a FluidSynth synthesizer. prepare and
 * prepareWith create the synthesizer and load the SoundFont before any output is made. writeTo
 * sends the header, sized by framesOf, and then, for each loop and degree, a note-on, one note's
 * frames through BlockWriter, and a note-off. It ends with release frames. BlockWriter turns float
 * frames into 16-bit little-endian samples and hands each block to the sink, and a sink refusal
 * stops the whole rendering.
 */
#include "melody/wav/melody_wav.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/audio.h"
#include "common/melody.h"
#include "common/midi_message.h"
#include "melody/wav/wav_header.h"
#include "platform/fluidsynth/fluidsynth_synth.h"
#include "platform/sound_font/sound_font_search.h"

namespace orolune::melody {

namespace {

namespace facts = orolune::melody;
using orolune::audio::kSampleRate;

// The static_assert rejects a note length that is not a whole number of frames. For example, at
// 48000 Hz a 250 ms note is 12000 frames.
constexpr int kFramesPerNote = static_cast<int>(kSampleRate * facts::kNoteLength.count() / 1000);
static_assert(kFramesPerNote * 1000 == kSampleRate * facts::kNoteLength.count(),
              "a note is a whole number of frames");
constexpr int kReleaseFrames = kSampleRate * kWavReleaseMilliseconds / 1000;

// Fewer than one loop counts as one, in both framesOf and writeTo.
int loopsOf(const Recording& recording) { return recording.loops < 1 ? 1 : recording.loops; }

std::uint64_t framesOf(const Recording& recording) {
    return static_cast<std::uint64_t>(loopsOf(recording)) * facts::kNoteCount * kFramesPerNote +
           kReleaseFrames;
}

// Renders blocks of frames and hands them on as 16-bit samples.
class BlockWriter {
public:
    BlockWriter(FluidSynthSynth& synth, const WavSink& sink) : synth_(synth), sink_(sink) {}

    // Renders in floats and rounds to 16 bits here: FluidSynth's own 16-bit
    // output dithers every sample, which costs more than the rendering.
    orolune::Outcome<void> write(int frames) {
        // Two floats per frame, left and right interleaved. The buffers are kept between calls, so
        // they only grow.
        floats_.resize(2 * static_cast<std::size_t>(frames));
        synth_.renderInterleaved(floats_.data(), frames);
        bytes_.resize(floats_.size() * kWavBytesPerSample);
        std::byte* out = bytes_.data();
        for (float sample : floats_) {
            // The clamp keeps 1.0 at 32767 instead of wrapping. Going through int16 gives the
            // two's-complement bits, low byte first, so -0.5 becomes -16384, which is 0xC000 and
            // the bytes 0x00 then 0xC0.
            const float scaled = std::clamp(sample * 32768.0f, -32768.0f, 32767.0f);
            const auto value =
                static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(scaled)));
            *out++ = static_cast<std::byte>(value & 0xFF);
            *out++ = static_cast<std::byte>(value >> 8);
        }
        return sink_(bytes_);
    }

private:
    // References only: the synthesizer and sink must outlive the writer, as they do inside
    // writeTo.
    FluidSynthSynth& synth_;
    const WavSink& sink_;
    std::vector<float> floats_;
    std::vector<std::byte> bytes_;
};

}  // namespace

WavRendering::WavRendering(std::unique_ptr<FluidSynthSynth> synth, Recording recording,
                           std::string soundFont)
    : synth_(std::move(synth)),
      recording_(std::move(recording)),
      soundFont_(std::move(soundFont)) {}

WavRendering::WavRendering(WavRendering&&) noexcept = default;
WavRendering& WavRendering::operator=(WavRendering&&) noexcept = default;
WavRendering::~WavRendering() = default;

orolune::Outcome<WavRendering> WavRendering::prepareWith(const Recording& recording,
                                                         const std::string& soundFontPath) {
    auto synth = FluidSynthSynth::create();
    if (!synth)
        return synth.refusal();
    // Checked before loading, so a file that is not a SoundFont gets this message rather than the
    // synthesizer's.
    if (!orolune::sound::hasSoundFontHeader(soundFontPath))
        return orolune::refuse(soundFontPath + ": not a SoundFont that can be loaded");
    if (auto loaded = (*synth)->loadSoundFont(soundFontPath, recording.program); !loaded)
        return loaded.refusal();
    return WavRendering(std::move(*synth), recording, soundFontPath);
}

orolune::Outcome<WavRendering> WavRendering::prepare(const Recording& recording) {
    auto synth = FluidSynthSynth::create();
    if (!synth)
        return synth.refusal();
    const orolune::sound::SoundFontSearch search =
        orolune::sound::findSoundFont([&synth, &recording](const std::string& path) {
            return (*synth)->loadSoundFont(path, recording.program).done();
        });
    if (search.chosen.empty()) {
        std::string error = "no SoundFont found";
        if (!search.skipped.empty())
            error += " (" + search.skipped.front() + ")";
        else
            error += "; set " + std::string(orolune::sound::kSoundFontVariable) +
                     " to a General MIDI SoundFont";
        return orolune::refuse(error);
    }
    return WavRendering(std::move(*synth), recording, search.chosen);
}

std::uint64_t WavRendering::fileBytes() const {
    return kWavHeaderBytes + framesOf(recording_) * kWavBytesPerFrame;
}

orolune::Outcome<void> WavRendering::writeTo(const WavSink& sink) {
    // The header goes first, with the frame count narrowed to 32 bits.
    const auto header = wavHeader(static_cast<std::uint32_t>(framesOf(recording_)), kSampleRate);
    if (auto written = sink(header); !written)
        return written;
    BlockWriter block(*synth_, sink);
    const int loops = loopsOf(recording_);
    for (int loop = 0; loop < loops; ++loop) {
        for (std::int16_t degree : recording_.degrees) {
            const auto note = static_cast<std::uint8_t>(facts::noteOfDegree(degree));
            // The note is switched off only after its frames are rendered, and its release then
            // sounds into the next note.
            synth_->play(orolune::midi::noteOnMessage(note, facts::kVelocity, facts::kChannel));
            if (auto written = block.write(kFramesPerNote); !written)
                return written;
            synth_->play(orolune::midi::noteOffMessage(note, facts::kChannel));
        }
    }
    // The release tail lets the last note fade.
    return block.write(kReleaseFrames);
}

}  // namespace orolune::melody
