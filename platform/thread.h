// Thread services for the player: start a thread that nobody waits for, and
// suspend the calling thread for a while.
#pragma once

#include <chrono>

using ThreadRoutine = unsigned long (*)(void* parameter);

// Starts routine(parameter) on a new detached thread at once.
// Returns false when no thread could be created.
bool CreateThread(ThreadRoutine routine, void* parameter);

// Suspends the calling thread for at least the given milliseconds, measured on
// the monotonic clock, so wall-clock changes neither shorten nor stretch it.
void Sleep(unsigned long milliseconds);

// Suspends the calling thread until the monotonic clock reaches the deadline.
void SleepUntil(std::chrono::steady_clock::time_point deadline);
