// The engine's MIDI output service: open the default output, send packed
// short messages to it, close it.
//
// Handles are numbers in a registry, never pointers, and a number is never
// given out twice: a send or close on a handle that was closed (or never
// opened) fails with kMidiInvalidHandle and does nothing, however late it comes.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/midi_result.h"

using MidiOutHandle = std::uint32_t;  // 0 is never an open handle

// Device number that stands for the system's default output.
inline constexpr std::uint32_t kMidiMapper = 0xFFFFFFFF;

// Opens device deviceId (kMidiMapper or 0, the one device there is) and stores
// its handle in *handle; on failure stores 0 and returns a nonzero code.
MidiResult midiOutOpen(MidiOutHandle* handle, std::uint32_t deviceId);

// Sends one packed short message at once. Safe to call from several threads.
MidiResult midiOutShortMsg(MidiOutHandle handle, std::uint32_t message);

// Sends one packed short message to sound at `due` on the steady clock, not
// sooner; one sent late sounds as soon as it can. Safe from several threads.
MidiResult midiOutShortMsgAt(MidiOutHandle handle, std::uint32_t message,
                             std::chrono::steady_clock::time_point due);

// Waits until the output sounds, at most the timeout, without holding up
// sends or a close from other threads. kMidiOk when it sounds, kMidiError
// when the time ran out, kMidiInvalidHandle when the handle is not open.
MidiResult midiOutWaitUntilSounding(MidiOutHandle handle, std::chrono::milliseconds timeout);

// Releases the output; the handle is dead from then on.
MidiResult midiOutClose(MidiOutHandle handle);
