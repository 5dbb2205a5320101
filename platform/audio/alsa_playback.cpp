#include "platform/audio/alsa_playback.h"

#include <alsa/asoundlib.h>
#include <mutex>
#include <vector>

#include "platform/audio/stream_buffering.h"
#include "platform/realtime_priority.h"

namespace orolune::audio {

namespace {

void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

// ALSA prints its own complaints (no sound card, unknown device) to the
// terminal; the output says why it is silent in one line of its own.
void silenceAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(ignoreAlsaError); });
}

struct Pcm {
    snd_pcm_t* handle = nullptr;
    ~Pcm() {
        if (handle != nullptr) {
            snd_pcm_drop(handle);
            snd_pcm_close(handle);
        }
    }
};

}  // namespace

PlayOutcome playThroughAlsa(const RenderSource& source, const StopSignal& stop,
                            const std::function<void()>& onSounding) {
    silenceAlsaErrors();
    Pcm pcm;
    // Opened without blocking: a device held by another program fails at once.
    if (snd_pcm_open(&pcm.handle, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm.handle = nullptr;
        return PlayOutcome::Unreachable;
    }
    snd_pcm_uframes_t bufferFrames = 0;
    snd_pcm_uframes_t periodFrames = 0;
    if (snd_pcm_nonblock(pcm.handle, 0) < 0 ||
        snd_pcm_set_params(pcm.handle, SND_PCM_FORMAT_FLOAT_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                           kChannels, kSampleRate, 1, kAlsaBufferMilliseconds * 1000) < 0 ||
        snd_pcm_get_params(pcm.handle, &bufferFrames, &periodFrames) < 0 || periodFrames == 0) {
        return PlayOutcome::Unreachable;
    }
    std::vector<float> period(periodFrames * kChannels);
    platform::tryRealtimePriority();
    bool sounding = false;
    while (!stop.requested()) {
        source(period.data(), static_cast<int>(periodFrames));
        snd_pcm_sframes_t written = snd_pcm_writei(pcm.handle, period.data(), periodFrames);
        if (written < 0) {
            // An underrun or a suspend is recovered; anything else ends the attempt.
            if (snd_pcm_recover(pcm.handle, static_cast<int>(written), 1) < 0) {
                return sounding ? PlayOutcome::Lost : PlayOutcome::Unreachable;
            }
            continue;
        }
        if (!sounding) {
            sounding = true;
            onSounding();
        }
    }
    return PlayOutcome::Stopped;
}

}  // namespace orolune::audio
