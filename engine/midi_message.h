// Packing of MIDI short messages: status in the lowest byte, then the first
// and second data bytes; the top byte is 0.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kNoteOnCommand = 0x90;
inline constexpr std::uint8_t kNoteOffCommand = 0x80;
inline constexpr std::uint8_t kProgramChangeCommand = 0xC0;

// Each part counts with its low 8 bits only, so no part spills into another.
constexpr std::uint32_t packShortMessage(std::uint32_t status, std::uint32_t data1,
                                         std::uint32_t data2) {
    return (status & 0xFF) + 256 * (data1 & 0xFF) + 65536 * (data2 & 0xFF);
}

// The channel is added to the command to form the status byte.
constexpr std::uint32_t noteOnMessage(std::uint8_t note, std::uint8_t velocity,
                                      std::uint8_t channel) {
    return packShortMessage(kNoteOnCommand + channel, note, velocity);
}

constexpr std::uint32_t noteOffMessage(std::uint8_t note, std::uint8_t channel) {
    return packShortMessage(kNoteOffCommand + channel, note, 0);
}

constexpr std::uint32_t programChangeMessage(std::uint8_t program, std::uint8_t channel) {
    return packShortMessage(kProgramChangeCommand + channel, program, 0);
}
