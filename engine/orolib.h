// The engine's whole surface: the twelve functions that libOrolib.so exports.
// Every function returns a double; see each group's source for its meaning.
#pragma once

#define OROLIB_EXPORT __attribute__((visibility("default")))

// Elevation grid lookup (grid.cpp).
OROLIB_EXPORT double OpenDataFile(char* path);
OROLIB_EXPORT double CloseDataFile();
OROLIB_EXPORT double PointGetAltitude(double row, double column);

// Melody player (player.cpp).
OROLIB_EXPORT double StartPlay();
OROLIB_EXPORT double StopPlay();
OROLIB_EXPORT double SetNotes(int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7,
                              int d8, int d9, int d10, int d11, int d12, int d13, int d14, int d15);
OROLIB_EXPORT double ProgramChange(int program);

// MIDI output (midi.cpp). One output at a time: while an output is open (the
// player's, or one opened by the caller), MidiOpen keeps it and returns 0;
// after MidiClose the next MidiOpen opens a new one.
OROLIB_EXPORT double MidiOpen();
OROLIB_EXPORT double MidiClose();
OROLIB_EXPORT double MidiNoteOn(unsigned char note, unsigned char velocity, unsigned char channel);
OROLIB_EXPORT double MidiNoteOff(unsigned char note, unsigned char channel);
OROLIB_EXPORT double MidiProgramChange(unsigned char program, unsigned char channel);
