// Asks for real-time round-robin scheduling for the calling thread: the
// threads whose timing is heard, the one that renders audio and the melody
// player. A busy machine then still runs them on time, which a buffer short
// enough for prompt notes and a steady tempo need; where the system does not
// allow it (no rights, no real-time limit), the thread goes on as it was.
#pragma once

namespace orolune::platform {

// True when the thread now runs with real-time priority.
bool tryRealtimePriority();

}  // namespace orolune::platform
