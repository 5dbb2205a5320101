// One open MIDI output device, and the seam that says which device is the
// system's default: the real library links the FluidSynth backend, tests link
// a recording output instead.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/midi_result.h"

class MidiOutput {
public:
    virtual ~MidiOutput() = default;

    // Sends one packed short message (status in the low byte) at once.
    // Called with the output's registry lock held, so never from two threads at once.
    virtual MidiResult sendShortMessage(std::uint32_t message) = 0;

    // Sends one packed short message that is to sound at `due`: the output
    // plays it then, or as soon as it can when that has passed. Called under
    // the same lock as sendShortMessage.
    virtual MidiResult sendShortMessageAt(std::uint32_t message,
                                          std::chrono::steady_clock::time_point due) = 0;

    // Waits until what is sent is heard (an audio stream runs), at most the
    // timeout; true when it is. Outputs that sound at once need not wait.
    virtual bool waitUntilSounding(std::chrono::milliseconds /*timeout*/) { return true; }
};

struct MidiOutputOpening {
    std::unique_ptr<MidiOutput> output;  // null when the device could not be opened
    MidiResult result = kMidiOk;         // nonzero when output is null
};

// Opens the system's default MIDI output. Defined once per link: by the
// FluidSynth backend in the shipped library, by a double in tests.
MidiOutputOpening openDefaultMidiOutput();
