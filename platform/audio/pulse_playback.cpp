/*
 * Makes one PulseAudio attempt per play call. With the threaded main loop locked, it connects a
 * context, opens a playback stream, then waits while the stream runs. Each stage waits through
 * waitUntilReady, which sleeps on the loop until a state callback, the deadline event or the stop
 * signal's wake signals it. Attempt owns the context, stream and deadline and releases them before
 * play unlocks. Audio is rendered in onWritable on the main-loop thread.
 */
#include "platform/audio/pulse_playback.h"

#include <algorithm>
#include <optional>
#include <pulse/pulseaudio.h>

#include "platform/audio/stream_buffering.h"
#include "platform/realtime_priority.h"

namespace orolune::audio {

namespace {

// 32-bit float little-endian, interleaved; with two channels a frame is 8 bytes.
constexpr pa_sample_spec kStreamFormat = {PA_SAMPLE_FLOAT32LE, kSampleRate, kChannels};
constexpr std::size_t kFrameBytes = sizeof(float) * kChannels;

// One connection and its stream. Created, used and torn down with the main
// loop's lock held; its callbacks run on the main-loop thread under that lock.
struct Attempt {
    pa_threaded_mainloop* loop;
    const RenderSource* source;
    const StopSignal* stop;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_time_event* deadline = nullptr;
    bool timedOut = false;
    bool prioritySought = false;

    // Callbacks are detached before disconnecting, so none can reach this Attempt once it is gone.
    ~Attempt() {
        if (deadline != nullptr) {
            pa_threaded_mainloop_get_api(loop)->time_free(deadline);
        }
        if (stream != nullptr) {
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context != nullptr) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
    }
};

// Wakes pa_threaded_mainloop_wait in waitUntilReady, which then checks its conditions again.
void wakeWaiter(void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void onContextState(pa_context* /*context*/, void* loop) { wakeWaiter(loop); }
void onStreamState(pa_stream* /*stream*/, void* loop) { wakeWaiter(loop); }

// Runs on the main-loop thread under the lock; waitUntilReady turns timedOut into NoAnswer.
void onDeadline(pa_mainloop_api* /*api*/, pa_time_event* /*event*/, const struct timeval* /*tv*/,
                void* attempt) {
    auto* a = static_cast<Attempt*>(attempt);
    a->timedOut = true;
    wakeWaiter(a->loop);
}

// The server asks for nbytes more: render exactly that, straight into its buffer.
void onWritable(pa_stream* stream, std::size_t nbytes, void* attempt) {
    auto* a = static_cast<Attempt*>(attempt);
    // Asked once per attempt, on the first request, because that is the thread that renders.
    if (!a->prioritySought) {
        a->prioritySought = true;  // on the main-loop thread, which renders
        platform::tryRealtimePriority();
    }
    // begin_write may hand out less than requested, so the request is filled in pieces. Example:
    // with 8-byte frames, a 1004-byte buffer is cut to 1000 bytes, which is 125 frames.
    while (nbytes >= kFrameBytes) {
        void* data = nullptr;
        std::size_t size = nbytes;
        // If there is no buffer to write into, this request is left unfilled.
        if (pa_stream_begin_write(stream, &data, &size) < 0 || data == nullptr) {
            return;
        }
        size = std::min(size, nbytes);
        size -= size % kFrameBytes;
        // Less than one frame is left; cancelling releases the buffer begin_write handed out.
        if (size == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        (*a->source)(static_cast<float*>(data), static_cast<int>(size / kFrameBytes));
        // The data is the buffer obtained from begin_write, so no free callback is given.
        pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE);
        nbytes -= size;
    }
}

// Fields set to -1 leave the choice to the server; only the target and the request size are fixed,
// converted to bytes for kStreamFormat.
pa_buffer_attr bufferAttributes() {
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(
        pa_usec_to_bytes(kPulseTargetMilliseconds * PA_USEC_PER_MSEC, &kStreamFormat));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(
        pa_usec_to_bytes(kPulseRequestMilliseconds * PA_USEC_PER_MSEC, &kStreamFormat));
    attr.fragsize = static_cast<std::uint32_t>(-1);
    return attr;
}

// Waits on the main loop until ready, failed, timed out or stopped. Nothing
// when ready; otherwise the outcome that ends the attempt.
template <typename Ready, typename Good>
std::optional<PlayOutcome> waitUntilReady(Attempt& a, Ready isReady, Good isGood,
                                          PlayOutcome failure) {
    // Stop is checked first so it overrides every other state. Readiness comes before failure, and
    // the time-out is last. The wait releases the loop lock, letting callbacks run, and the checks
    // repeat after each signal.
    for (;;) {
        if (a.stop->requested()) {
            return PlayOutcome::Stopped;
        }
        if (isReady()) {
            return std::nullopt;
        }
        if (!isGood()) {
            return failure;
        }
        if (a.timedOut) {
            return PlayOutcome::NoAnswer;
        }
        pa_threaded_mainloop_wait(a.loop);
    }
}

// Connects to the default server, within the connection time-out, which
// goes on running until the stream is ready too. Nothing when connected.
std::optional<PlayOutcome> connectContext(Attempt& a) {
    a.context = pa_context_new(pa_threaded_mainloop_get_api(a.loop), "Orolune");
    if (a.context == nullptr) {
        return PlayOutcome::Unreachable;
    }
    pa_context_set_state_callback(a.context, onContextState, a.loop);
    // Null means the default server; NOAUTOSPAWN makes a missing server fail instead of starting
    // one.
    if (pa_context_connect(a.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return PlayOutcome::Unreachable;
    }
    // One deadline covers the context and the stream; it is freed in playUntilLost or by ~Attempt.
    a.deadline = pa_context_rttime_new(
        a.context, pa_rtclock_now() + PulsePlayback::kConnectTimeoutMilliseconds * PA_USEC_PER_MSEC,
        onDeadline, &a);
    const auto state = [&a] { return pa_context_get_state(a.context); };
    return waitUntilReady(
        a, [&] { return state() == PA_CONTEXT_READY; },
        [&] { return PA_CONTEXT_IS_GOOD(state()) != 0; }, PlayOutcome::Unreachable);
}

// Opens the playback stream, rendered in its write callback. Nothing when it runs.
std::optional<PlayOutcome> connectStream(Attempt& a) {
    // Stream failures report Lost, not Unreachable, so the keeper retries through PulseAudio
    // without falling back to ALSA or printing the notice.
    a.stream = pa_stream_new(a.context, "Orolune melody", &kStreamFormat, nullptr);
    if (a.stream == nullptr) {
        return PlayOutcome::Lost;
    }
    pa_stream_set_state_callback(a.stream, onStreamState, a.loop);
    pa_stream_set_write_callback(a.stream, onWritable, &a);
    const pa_buffer_attr attr = bufferAttributes();
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(a.stream, nullptr, &attr, flags, nullptr, nullptr) != 0) {
        return PlayOutcome::Lost;
    }
    const auto state = [&a] { return pa_stream_get_state(a.stream); };
    return waitUntilReady(
        a, [&] { return state() == PA_STREAM_READY; },
        [&] { return PA_STREAM_IS_GOOD(state()) != 0; }, PlayOutcome::Lost);
}

// The stream runs: no more time-out; plays until the stream or the connection
// fails or a stop is requested.
PlayOutcome playUntilLost(Attempt& a, const std::function<void()>& onSounding) {
    // Once the stream runs, a slow server can no longer end it as NoAnswer.
    pa_threaded_mainloop_get_api(a.loop)->time_free(a.deadline);
    a.deadline = nullptr;
    onSounding();
    const auto running = [&a] {
        return PA_STREAM_IS_GOOD(pa_stream_get_state(a.stream)) &&
               PA_CONTEXT_IS_GOOD(pa_context_get_state(a.context));
    };
    // isReady never holds, so waitUntilReady always returns an outcome and the dereference is
    // sound.
    return *waitUntilReady(
        a, [] { return false; }, running, PlayOutcome::Lost);
}

}  // namespace

// Without a started loop, loop_ stays null and every play reports Unreachable, so the keeper uses
// ALSA.
PulsePlayback::PulsePlayback(StopSignal& stop) : stop_(stop) {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
    if (loop_ != nullptr) {
        pa_threaded_mainloop* loop = loop_;
        // Takes the loop lock to signal; it is called from StopSignal::request on the stopping
        // thread.
        stop_.setWake([loop] {
            pa_threaded_mainloop_lock(loop);
            pa_threaded_mainloop_signal(loop, 0);
            pa_threaded_mainloop_unlock(loop);
        });
    }
}

PulsePlayback::~PulsePlayback() {
    if (loop_ != nullptr) {
        // Cleared first so that a later request never reaches the freed loop.
        stop_.setWake(nullptr);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }
}

PlayOutcome PulsePlayback::play(const RenderSource& source,
                                const std::function<void()>& onSounding) {
    if (loop_ == nullptr) {
        return PlayOutcome::Unreachable;
    }
    // Held for the whole attempt, including Attempt's teardown, and released only while
    // pa_threaded_mainloop_wait sleeps.
    pa_threaded_mainloop_lock(loop_);
    const PlayOutcome outcome = [&] {
        Attempt attempt{loop_, &source, &stop_};
        if (const auto ended = connectContext(attempt)) {
            return *ended;
        }
        if (const auto ended = connectStream(attempt)) {
            return *ended;
        }
        return playUntilLost(attempt, onSounding);
    }();
    pa_threaded_mainloop_unlock(loop_);
    return outcome;
}

}  // namespace orolune::audio
