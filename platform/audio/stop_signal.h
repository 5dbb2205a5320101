// The request to end an output's work, seen by every wait of its thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace orolune::audio {

class StopSignal {
public:
    bool requested() const { return requested_.load(); }

    void request() {
        {
            std::lock_guard lock(mutex_);
            requested_.store(true);
        }
        changed_.notify_all();
        if (wake_) {
            wake_();
        }
    }

    // Waits up to the timeout; true when the stop was requested.
    bool waitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return requested_.load(); });
    }

    // Also called on a request: wakes a wait the signal cannot see itself
    // (the audio server's main loop). Set before the thread that waits starts.
    void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

private:
    std::atomic<bool> requested_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> wake_;
};

}  // namespace orolune::audio
