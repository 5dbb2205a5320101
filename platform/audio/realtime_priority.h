// Asks for real-time round-robin scheduling for the calling thread, the one
// that renders audio. A busy machine then still runs it on time, which a
// buffer short enough for prompt notes needs; where the system does not allow
// it (no rights, no real-time limit), the thread goes on as it was.
#pragma once

namespace orolune::audio {

// True when the thread now runs with real-time priority.
bool tryRealtimePriority();

}  // namespace orolune::audio
