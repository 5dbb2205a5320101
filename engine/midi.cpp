// The engine's MIDI output: one handle to the default output, and the three
// kinds of message the engine sends on it.
#include <atomic>
#include <mutex>

#include "common/midi_message.h"
#include "engine/midi_sounding.h"
#include "engine/midi_timed.h"
#include "engine/orolib.h"
#include "platform/midi_out.h"

namespace {

using namespace orolune::midi;

// Written on the caller's thread when the output opens, read by both the
// caller's thread and the player thread for every send. After a close it keeps
// its number, which the MIDI layer then rejects: a late send goes nowhere.
std::atomic<MidiOutHandle> midiOut{0};

// Whether midiOut names an output that is open. Opening and closing follow
// each other under the lock, so a second MidiOpen sees the first one's output.
bool outputOpen = false;

std::mutex& openClose() {
    static auto* const mutex = new std::mutex;  // never destroyed: a player may close at exit
    return *mutex;
}

double sendOnMidiOut(std::uint32_t message) {
    return static_cast<double>(midiOutShortMsg(midiOut.load(), message));
}

}  // namespace

// One output at a time: while one is open, MidiOpen keeps it and reports
// success, so a caller's open while the player plays neither silences the
// player nor leaves an output that nothing closes.
double MidiOpen() {
    std::lock_guard lock(openClose());
    if (outputOpen) {
        return static_cast<double>(kMidiOk);
    }
    MidiOutHandle handle = 0;
    const MidiResult result = midiOutOpen(&handle, kMidiMapper);
    midiOut.store(handle);
    outputOpen = result == kMidiOk;
    return static_cast<double>(result);
}

double MidiClose() {
    std::lock_guard lock(openClose());
    outputOpen = false;
    return static_cast<double>(midiOutClose(midiOut.load()));
}

double MidiNoteOn(unsigned char note, unsigned char velocity, unsigned char channel) {
    return sendOnMidiOut(noteOnMessage(note, velocity, channel));
}

double MidiNoteOff(unsigned char note, unsigned char channel) {
    return sendOnMidiOut(noteOffMessage(note, channel));
}

double MidiProgramChange(unsigned char program, unsigned char channel) {
    return sendOnMidiOut(programChangeMessage(program, channel));
}

double MidiNoteOnAt(unsigned char note, unsigned char velocity, unsigned char channel,
                    std::chrono::steady_clock::time_point due) {
    return static_cast<double>(
        midiOutShortMsgAt(midiOut.load(), noteOnMessage(note, velocity, channel), due));
}

double MidiNoteOffAt(unsigned char note, unsigned char channel,
                     std::chrono::steady_clock::time_point due) {
    return static_cast<double>(
        midiOutShortMsgAt(midiOut.load(), noteOffMessage(note, channel), due));
}

bool MidiWaitUntilSounding(std::chrono::milliseconds timeout) {
    return midiOutWaitUntilSounding(midiOut.load(), timeout) != kMidiError;
}
