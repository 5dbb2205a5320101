// The rate of the audio that Orolune renders, live and into WAV files alike.
#pragma once

namespace orolune::audio {

inline constexpr int kSampleRate = 44100;

}  // namespace orolune::audio
