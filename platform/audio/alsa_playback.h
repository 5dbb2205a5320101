// Playback straight to ALSA's default device, for systems without a sound
// server. Runs on the calling thread, one period at a time, so a stop request
// ends it within a period.
#pragma once

#include <functional>

#include "platform/audio/play_outcome.h"
#include "platform/audio/render_source.h"
#include "platform/audio/stop_signal.h"

namespace orolune::audio {

PlayOutcome playThroughAlsa(const RenderSource& source, const StopSignal& stop,
                            const std::function<void()>& onSounding);

}  // namespace orolune::audio
