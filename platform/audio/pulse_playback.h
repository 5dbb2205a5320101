// Playback through a PulseAudio server (or a PipeWire server that speaks its
// protocol) on libpulse's asynchronous API. The connection is made on the
// calling thread without ever blocking it for long: every wait has a time-out
// and ends at once on a stop request. The audio is rendered in the stream's
// write callback, on libpulse's own main-loop thread.
#pragma once

#include <functional>

#include "platform/audio/play_outcome.h"
#include "platform/audio/render_source.h"
#include "platform/audio/stop_signal.h"

struct pa_threaded_mainloop;

namespace orolune::audio {

class PulsePlayback {
public:
    // How long the server may take to accept the client and its stream.
    static constexpr int kConnectTimeoutMilliseconds = 1500;

    // Starts libpulse's main-loop thread; wakes its waits on a stop request.
    explicit PulsePlayback(StopSignal& stop);
    ~PulsePlayback();
    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    // Connects to the default server and plays the source until the stream or
    // the server fails or a stop is requested. onSounding is called once the
    // stream runs.
    PlayOutcome play(const RenderSource& source, const std::function<void()>& onSounding);

private:
    StopSignal& stop_;
    pa_threaded_mainloop* loop_ = nullptr;
};

}  // namespace orolune::audio
