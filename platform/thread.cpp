#include "platform/thread.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <thread>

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

void Sleep(unsigned long milliseconds) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1'000'000;
    if (deadline.tv_nsec >= kNanosecondsPerSecond) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= kNanosecondsPerSecond;
    }
    // An absolute deadline keeps the total exact when a signal interrupts the sleep.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}
