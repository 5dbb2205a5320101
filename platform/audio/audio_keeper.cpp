/*
 * Runs each keeper on its own thread, trying PulseAudio first, ALSA only when no server is
 * reachable, and then pausing kRetryPause before the next try. sounding_, guarded by mutex_ and
 * announced through soundingChanged_, is what waitUntilSounding reads. The stop signal ends the
 * loop and every wait inside it.
 */
#include "platform/audio/audio_keeper.h"

#include <system_error>

#include "platform/audio/alsa_playback.h"
#include "platform/audio/silence_notice.h"

namespace orolune::audio {

std::unique_ptr<AudioKeeper> AudioKeeper::start(RenderSource source) {
    std::unique_ptr<AudioKeeper> keeper(new AudioKeeper(std::move(source)));
    try {
        // The raw pointer stays valid because the destructor joins this thread before any member
        // is destroyed.
        keeper->thread_ = std::thread([k = keeper.get()] { k->run(); });
    } catch (const std::system_error&) {
        // The keeper is destroyed here; its destructor finds thread_ not joinable and only sets
        // the stop request.
        return nullptr;
    }
    return keeper;
}

// pulse_ receives stop_, which is declared before it and so is constructed first.
AudioKeeper::AudioKeeper(RenderSource source) : source_(std::move(source)), pulse_(stop_) {}

AudioKeeper::~AudioKeeper() {
    // The request must come first: it wakes the loop's waits, including libpulse's, so the join
    // below can return.
    stop_.request();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool AudioKeeper::waitUntilSounding(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return soundingChanged_.wait_for(lock, timeout, [this] { return sounding_; });
}

void AudioKeeper::setSounding(bool sounding) {
    {
        std::lock_guard lock(mutex_);
        sounding_ = sounding;
    }
    soundingChanged_.notify_all();
}

void AudioKeeper::run() {
    const auto markSounding = [this] { setSounding(true); };
    while (!stop_.requested()) {
        PlayOutcome outcome = pulse_.play(source_, markSounding);
        // Cleared after every attempt, so a waiter never sees a stream that has already ended.
        setSounding(false);
        // ALSA only when no server is there at all: a server that does not
        // answer would also be behind ALSA's default device.
        if (outcome == PlayOutcome::Unreachable) {
            outcome = playThroughAlsa(source_, stop_, markSounding);
            setSounding(false);
        }
        if (outcome == PlayOutcome::Stopped) {
            break;
        }
        // Lost means sound did play, so the retry stays quiet.
        if (outcome != PlayOutcome::Lost) {
            noticeSilenceOnce(SilentCause::NoAudioOutput,
                              "Orolune: no sound: no audio server or device answered "
                              "(PulseAudio, ALSA); retrying");
        }
        // Returns early on a stop; the loop condition then ends the thread.
        stop_.waitFor(kRetryPause);
    }
}

}  // namespace orolune::audio
