// Result codes of the MIDI output layer: 0 is success, every failure is a
// distinct nonzero code.
#pragma once

#include <cstdint>

using MidiResult = std::uint32_t;

inline constexpr MidiResult kMidiOk = 0;
inline constexpr MidiResult kMidiError = 1;          // the device refused (e.g. no SoundFont)
inline constexpr MidiResult kMidiBadDeviceId = 2;    // no such device number
inline constexpr MidiResult kMidiInvalidHandle = 5;  // handle not open (closed or never opened)
inline constexpr MidiResult kMidiNoDriver = 6;       // no audio output could be started
inline constexpr MidiResult kMidiNoMemory = 7;       // out of resources, handle numbers included
inline constexpr MidiResult kMidiInvalidParameter = 11;
