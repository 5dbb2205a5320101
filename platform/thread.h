// Thread services for the player: start a thread, detached or to be waited
// for, and suspend the calling thread for a while.
#pragma once

#include <chrono>
#include <thread>

using ThreadRoutine = unsigned long (*)(void* parameter);

// Starts routine(parameter) on a new detached thread at once.
// Returns false when no thread could be created.
bool CreateThread(ThreadRoutine routine, void* parameter);

// A thread that its starter waits for at the end.
class JoinableThread {
public:
    // Starts routine(parameter) on a new thread unless one runs already.
    // Returns false when no thread could be created or one runs.
    bool start(ThreadRoutine routine, void* parameter);

    // True from a successful start until join returns.
    bool started() const { return thread_.joinable(); }

    // Waits for the thread to end; nothing when none was started.
    void join();

private:
    std::thread thread_;
};

// Suspends the calling thread for at least the given milliseconds, measured on
// the monotonic clock, so wall-clock changes neither shorten nor stretch it.
void Sleep(unsigned long milliseconds);

// Suspends the calling thread until the monotonic clock reaches the deadline.
void SleepUntil(std::chrono::steady_clock::time_point deadline);
