// Reading recorded MIDI events in the terms of the player: note ons, note offs,
// program changes, and the time between them.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "tests/doubles/recording_midi_out.h"

// Messages are packed with the status in the low byte and the data bytes above it: 0x30C0 has
// status 0xC0 and key 0x30.
inline std::uint8_t statusOf(std::uint32_t message) { return message & 0xFF; }
inline std::uint8_t keyOf(std::uint32_t message) { return (message >> 8) & 0xFF; }
inline std::uint8_t secondDataOf(std::uint32_t message) { return (message >> 16) & 0xFF; }
// Masking off the low nibble, the channel, counts note ons and offs on any channel.
inline bool isNoteOn(std::uint32_t message) { return (statusOf(message) & 0xF0) == 0x90; }
inline bool isNoteOff(std::uint32_t message) { return (statusOf(message) & 0xF0) == 0x80; }

inline std::vector<RecordedMidiEvent> noteOns(const MidiRecording::Events& events) {
    std::vector<RecordedMidiEvent> found;
    for (const auto& e : recordedMessages(events)) {
        if (isNoteOn(e.message)) {
            found.push_back(e);
        }
    }
    return found;
}

inline std::vector<int> noteOnKeys(const MidiRecording::Events& events) {
    std::vector<int> keys;
    for (const auto& e : noteOns(events)) {
        keys.push_back(keyOf(e.message));
    }
    return keys;
}

// Looks through every event, not just messages, since a close carries no MIDI message.
inline bool hasClose(const MidiRecording::Events& events) {
    for (const auto& e : events) {
        if (e.kind == RecordedMidiEvent::Kind::Close) {
            return true;
        }
    }
    return false;
}

// A double count keeps fractions of a millisecond, and the result is negative when to comes before
// from.
inline double millisecondsBetween(std::chrono::steady_clock::time_point from,
                                  std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
