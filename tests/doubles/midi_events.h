// Reading recorded MIDI events in the terms of the player: note ons, note offs,
// program changes, and the time between them.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "common/midi_message.h"
#include "tests/doubles/recording_midi_out.h"

// Each helper unpacks the packed word: the status byte, data1 (the key of a note message) and
// data2.
inline std::uint8_t statusOf(std::uint32_t message) {
    return orolune::midi::unpackShortMessage(message).status;
}
inline std::uint8_t keyOf(std::uint32_t message) {
    return orolune::midi::unpackShortMessage(message).data1;
}
inline std::uint8_t secondDataOf(std::uint32_t message) {
    return orolune::midi::unpackShortMessage(message).data2;
}
// Only the command is compared, so a note on from any channel matches.
inline bool isNoteOn(std::uint32_t message) {
    return orolune::midi::unpackShortMessage(message).command() == orolune::midi::kNoteOn;
}
inline bool isNoteOff(std::uint32_t message) {
    return orolune::midi::unpackShortMessage(message).command() == orolune::midi::kNoteOff;
}

// Keeps recording order; opens and closes are dropped by recordedMessages before the command test.
inline std::vector<RecordedMidiEvent> noteOns(const MidiRecording::Events& events) {
    std::vector<RecordedMidiEvent> found;
    for (const auto& e : recordedMessages(events)) {
        if (isNoteOn(e.message)) {
            found.push_back(e);
        }
    }
    return found;
}

// Keys are widened to int so that they compare directly against plain integer lists.
inline std::vector<int> noteOnKeys(const MidiRecording::Events& events) {
    std::vector<int> keys;
    for (const auto& e : noteOns(events)) {
        keys.push_back(keyOf(e.message));
    }
    return keys;
}

// A Close from any output counts, whichever opening it belongs to.
inline bool hasClose(const MidiRecording::Events& events) {
    for (const auto& e : events) {
        if (e.kind == RecordedMidiEvent::Kind::Close) {
            return true;
        }
    }
    return false;
}

inline double millisecondsBetween(std::chrono::steady_clock::time_point from,
                                  std::chrono::steady_clock::time_point to) {
    // Gives fractional milliseconds, negative when `to` comes before `from`.
    return std::chrono::duration<double, std::milli>(to - from).count();
}
