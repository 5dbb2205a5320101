// The engine's MIDI output: one handle to the default output, and the three
// kinds of message the engine sends on it.
#include <atomic>

#include "engine/midi_message.h"
#include "engine/midi_sounding.h"
#include "engine/orolib.h"
#include "platform/midi_out.h"

namespace {

// Written on the caller's thread when the output opens, read by both the
// caller's thread and the player thread for every send. After a close it keeps
// its number, which the MIDI layer then rejects: a late send goes nowhere.
std::atomic<MidiOutHandle> midiOut{0};

double sendOnMidiOut(std::uint32_t message) {
    return static_cast<double>(midiOutShortMsg(midiOut.load(), message));
}

}  // namespace

double MidiOpen() {
    MidiOutHandle handle = 0;
    const MidiResult result = midiOutOpen(&handle, kMidiMapper);
    midiOut.store(handle);
    return static_cast<double>(result);
}

double MidiClose() { return static_cast<double>(midiOutClose(midiOut.load())); }

double MidiNoteOn(unsigned char note, unsigned char velocity, unsigned char channel) {
    return sendOnMidiOut(noteOnMessage(note, velocity, channel));
}

double MidiNoteOff(unsigned char note, unsigned char channel) {
    return sendOnMidiOut(noteOffMessage(note, channel));
}

double MidiProgramChange(unsigned char program, unsigned char channel) {
    return sendOnMidiOut(programChangeMessage(program, channel));
}

bool MidiWaitUntilSounding(std::chrono::milliseconds timeout) {
    return midiOutWaitUntilSounding(midiOut.load(), timeout) != kMidiError;
}
