// Inside the engine only: whether what the engine sends on its MIDI output is
// heard yet. The player holds its first note until then, so that the note
// lasts as long as the others.
#pragma once

#include <chrono>

// Waits until the open output sounds, at most the timeout. False only when an
// open output is still silent at the end; with no output open there is
// nothing to wait for.
bool MidiWaitUntilSounding(std::chrono::milliseconds timeout);
