/*
 * Wraps a render source so that, before the first block and after any gap over kLongestPause,
 * every voice is silenced before rendering. The shared_ptr gives all copies of the returned source
 * one silencer and one last-block time.
 */
#include "platform/audio/pause_silencer.h"

#include <memory>
#include <utility>

namespace orolune::audio {

PauseSilencer::PauseSilencer(RenderSource render, std::function<void()> silenceVoices, Now now)
    : render_(std::move(render)), silenceVoices_(std::move(silenceVoices)), now_(std::move(now)) {}

void PauseSilencer::render(float* interleavedStereo, int frames) {
    const Clock::time_point now = now_();
    // Example: blocks at 0 and 20 ms render directly; a block at 500 ms silences first.
    if (!lastBlock_ || now - *lastBlock_ > kLongestPause) {
        silenceVoices_();
    }
    lastBlock_ = now;
    render_(interleavedStereo, frames);
}

RenderSource silencedAfterPauses(RenderSource render, std::function<void()> silenceVoices) {
    auto silencer = std::make_shared<PauseSilencer>(std::move(render), std::move(silenceVoices));
    return [silencer](float* interleavedStereo, int frames) {
        silencer->render(interleavedStereo, frames);
    };
}

}  // namespace orolune::audio
