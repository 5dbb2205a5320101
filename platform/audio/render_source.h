// What an audio output plays: a function that fills a buffer of interleaved
// stereo 32-bit float frames, called on the output's own thread whenever the
// device wants more.
#pragma once

#include <functional>

#include "common/audio.h"

namespace orolune::audio {

inline constexpr int kChannels = 2;

using RenderSource = std::function<void(float* interleavedStereo, int frames)>;

}  // namespace orolune::audio
