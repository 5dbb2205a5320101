// Inside the engine only: notes sent ahead of the moment they are to sound.
// The player stamps each note with its place on its grid of note lengths; the
// output starts it then, however late the player's thread was woken to send
// it (within the output's margin), so a busy machine does not move the notes.
#pragma once

#include <chrono>

// Like MidiNoteOn and MidiNoteOff, on the open output, sounding at `due`.
double MidiNoteOnAt(unsigned char note, unsigned char velocity, unsigned char channel,
                    std::chrono::steady_clock::time_point due);
double MidiNoteOffAt(unsigned char note, unsigned char channel,
                     std::chrono::steady_clock::time_point due);
