// MIDI short messages as the engine hands them to its output: the status
// byte in the lowest byte, then the first and the second data byte; the top
// byte is 0. The status byte is a command in its high half and a channel in
// its low half.
#pragma once

#include <cstdint>

namespace orolune::midi {

inline constexpr std::uint8_t kNoteOff = 0x80;
inline constexpr std::uint8_t kNoteOn = 0x90;
inline constexpr std::uint8_t kProgramChange = 0xC0;

inline constexpr std::uint8_t kCommandBits = 0xF0;
inline constexpr std::uint8_t kChannelBits = 0x0F;

// Each part counts with its low 8 bits only, so no part spills into another.
constexpr std::uint32_t packShortMessage(std::uint32_t status, std::uint32_t data1,
                                         std::uint32_t data2) {
    return (status & 0xFF) | (data1 & 0xFF) << 8 | (data2 & 0xFF) << 16;
}

// The channel is added to the command to form the status byte.
constexpr std::uint32_t noteOnMessage(std::uint8_t note, std::uint8_t velocity,
                                      std::uint8_t channel) {
    return packShortMessage(kNoteOn + channel, note, velocity);
}

constexpr std::uint32_t noteOffMessage(std::uint8_t note, std::uint8_t channel) {
    return packShortMessage(kNoteOff + channel, note, 0);
}

constexpr std::uint32_t programChangeMessage(std::uint8_t program, std::uint8_t channel) {
    return packShortMessage(kProgramChange + channel, program, 0);
}

// A packed message taken apart.
struct ShortMessage {
    std::uint8_t status;
    std::uint8_t data1;
    std::uint8_t data2;

    constexpr std::uint8_t command() const { return status & kCommandBits; }
    constexpr std::uint8_t channel() const { return status & kChannelBits; }
};

constexpr ShortMessage unpackShortMessage(std::uint32_t message) {
    return ShortMessage{static_cast<std::uint8_t>(message & 0xFF),
                        static_cast<std::uint8_t>((message >> 8) & 0xFF),
                        static_cast<std::uint8_t>((message >> 16) & 0xFF)};
}

}  // namespace orolune::midi
