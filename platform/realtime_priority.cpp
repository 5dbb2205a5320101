#include "platform/realtime_priority.h"

#include <pthread.h>
#include <sched.h>

namespace orolune::platform {

namespace {

// Low among real-time threads: above every ordinary one, below the audio
// server's own and the system's.
constexpr int kPriority = 5;

}  // namespace

bool tryRealtimePriority() {
    sched_param parameter{};
    parameter.sched_priority = kPriority;
    // SCHED_RESET_ON_FORK: a child process never inherits it.
    return pthread_setschedparam(pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK, &parameter) == 0;
}

}  // namespace orolune::platform
