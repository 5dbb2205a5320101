#include "platform/thread.h"

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>
#include <system_error>

namespace {

constexpr long kNanosecondsPerSecond = 1'000'000'000;

// The kernel may otherwise let a sleep overrun by its default 50 us slack on
// every note; the player's tempo is made of back-to-back sleeps.
void tightenTimerSlack() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

}  // namespace

bool CreateThread(ThreadRoutine routine, void* parameter) {
    try {
        std::thread([routine, parameter] {
            tightenTimerSlack();
            routine(parameter);
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool JoinableThread::start(ThreadRoutine routine, void* parameter) {
    if (thread_.joinable()) {
        return false;
    }
    try {
        thread_ = std::thread([routine, parameter] {
            tightenTimerSlack();
            routine(parameter);
        });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void JoinableThread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void Sleep(unsigned long milliseconds) {
    SleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
    // The steady clock is the monotonic clock, so its count is the absolute
    // time that clock_nanosleep wants.
    const auto since =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    timespec until{};
    until.tv_sec = static_cast<time_t>(since / kNanosecondsPerSecond);
    until.tv_nsec = static_cast<long>(since % kNanosecondsPerSecond);
    // An absolute deadline keeps the total exact when a signal interrupts the sleep.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}
