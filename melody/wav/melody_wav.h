// The melody as a WAV file: the same notes the MIDI export holds, rendered
// offline through the program's own synthesizer set-up with the SoundFont the
// program plays with, at the audio rate of common/audio.h, 16-bit stereo, one
// note after the other, and a second of release after the last note. No
// audio server is involved.
//
// The file is handed on in blocks as it is rendered, the header first (its
// sizes follow from the loops), then one block per note: memory stays the
// same however many loops the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "common/outcome.h"
#include "melody/midi_file.h"

class FluidSynthSynth;

namespace orolune::melody {

inline constexpr int kWavReleaseMilliseconds = 1000;

// Takes the file's next bytes, in order. A refusal stops the rendering and
// is given back as it stands.
using WavSink = std::function<orolune::Outcome<void>(std::span<const std::byte>)>;

// A recording with its synthesizer ready: the SoundFont is loaded and the
// instrument chosen, so that every refusal of the synthesizer comes before a
// byte is written.
class WavRendering {
public:
    // Finds the SoundFont as the program does (OROLUNE_SOUNDFONT first, then
    // the standard places).
    static orolune::Outcome<WavRendering> prepare(const Recording& recording);
    // With the given SoundFont file.
    static orolune::Outcome<WavRendering> prepareWith(const Recording& recording,
                                                      const std::string& soundFontPath);

    WavRendering(WavRendering&&) noexcept;
    WavRendering& operator=(WavRendering&&) noexcept;
    ~WavRendering();

    const std::string& soundFont() const { return soundFont_; }
    // The size of the whole file, header included.
    std::uint64_t fileBytes() const;

    // Renders the file into the sink, once: the synthesizer is then spent.
    orolune::Outcome<void> writeTo(const WavSink& sink);

private:
    WavRendering(std::unique_ptr<FluidSynthSynth> synth, Recording recording,
                 std::string soundFont);

    std::unique_ptr<FluidSynthSynth> synth_;
    Recording recording_;
    std::string soundFont_;
};

}  // namespace orolune::melody
