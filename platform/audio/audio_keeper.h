// Keeps an audio output playing for as long as it lives: connects to the
// PulseAudio server beside the caller, falls back to ALSA when no server is
// reachable, and tries again about once a second after any failure, so sound
// comes back by itself when the server does. Says once on standard error when
// nothing answers. The caller never waits for any of it, except by choice in
// waitUntilSounding.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/pulse_playback.h"
#include "platform/audio/render_source.h"
#include "platform/audio/stop_signal.h"

namespace orolune::audio {

class AudioKeeper {
public:
    static constexpr std::chrono::milliseconds kRetryPause{1000};

    // Starts at once; null when no thread could be started.
    static std::unique_ptr<AudioKeeper> start(RenderSource source);

    // Stops the sound and waits for the keeper's thread, within a period or
    // a stream teardown: never for an unanswering server.
    ~AudioKeeper();
    AudioKeeper(const AudioKeeper&) = delete;
    AudioKeeper& operator=(const AudioKeeper&) = delete;

    // Waits until the audio runs or the timeout passes; true when it runs.
    bool waitUntilSounding(std::chrono::milliseconds timeout);

private:
    explicit AudioKeeper(RenderSource source);
    void run();
    void setSounding(bool sounding);

    RenderSource source_;
    StopSignal stop_;
    PulsePlayback pulse_;
    std::mutex mutex_;
    std::condition_variable soundingChanged_;
    bool sounding_ = false;
    std::thread thread_;
};

}  // namespace orolune::audio
