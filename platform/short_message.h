// A packed MIDI short message taken apart: status in byte 0, the two data
// bytes in bytes 1 and 2.
#pragma once

#include <cstdint>

struct ShortMessage {
    std::uint8_t status;
    std::uint8_t data1;
    std::uint8_t data2;

    std::uint8_t command() const { return status & 0xF0; }
    std::uint8_t channel() const { return status & 0x0F; }
};

constexpr ShortMessage unpackShortMessage(std::uint32_t message) {
    return ShortMessage{static_cast<std::uint8_t>(message & 0xFF),
                        static_cast<std::uint8_t>((message >> 8) & 0xFF),
                        static_cast<std::uint8_t>((message >> 16) & 0xFF)};
}
