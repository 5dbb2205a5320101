// The 44-byte header of a RIFF/WAVE file of 16-bit stereo PCM. It carries the
// sizes of the whole file, so it is written first when the number of frames
// is known before a sample is rendered.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orolune::melody {

inline constexpr int kWavChannels = 2;
inline constexpr int kWavBytesPerSample = 2;
inline constexpr int kWavBytesPerFrame = kWavChannels * kWavBytesPerSample;
inline constexpr std::size_t kWavHeaderBytes = 44;

// The header of a file holding `frames` frames at `sampleRate`; the samples
// follow it, interleaved left and right, little-endian.
std::array<std::byte, kWavHeaderBytes> wavHeader(std::uint32_t frames, int sampleRate);

}  // namespace orolune::melody
