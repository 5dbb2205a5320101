// The melody as a WAV file: the same notes the MIDI export holds, rendered
// offline through FluidSynth with the SoundFont the program plays with, at
// 44.1 kHz, 16-bit stereo, each note 200 ms, and about a second of release
// after the last note. No audio server is involved.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "melody/midi_file.h"

namespace orolune::melody {

inline constexpr int kWavSampleRate = 44100;
inline constexpr int kWavReleaseMilliseconds = 1000;

struct WavRendering {
    std::vector<std::byte> bytes;  // the whole file; empty on failure
    std::string soundFont;         // the SoundFont used
    std::string error;             // one line when bytes is empty
};

// Finds the SoundFont as the program does (OROLUNE_SOUNDFONT first, then the
// standard places) and renders the recording with it.
WavRendering renderWav(const Recording& recording);

// Renders with the given SoundFont file.
WavRendering renderWavWith(const Recording& recording, const std::string& soundFontPath);

// A RIFF/WAVE file of interleaved 16-bit stereo samples.
std::vector<std::byte> wavFileBytes(const std::vector<int16_t>& interleaved, int sampleRate);

}  // namespace orolune::melody
