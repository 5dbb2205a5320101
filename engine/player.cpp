// The melody player: sixteen notes looped on a thread of their own, one after
// the other, until told to stop.
#include "engine/player.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "common/melody.h"
#include "engine/midi_sounding.h"
#include "engine/midi_timed.h"
#include "engine/orolib.h"
#include "platform/realtime_priority.h"
#include "platform/thread.h"

namespace {

using orolune::melody::kChannel;
using orolune::melody::kNoteCount;
using orolune::melody::kVelocity;

constexpr unsigned long kStopWaitMilliseconds = 1000;
// How long the first note waits for the audio to run; after that the player
// plays into nothing, as it does with no audio at all.
constexpr std::chrono::milliseconds kSoundingWait{1000};
constexpr std::chrono::milliseconds kSoundingWaitSlice{50};  // how soon a stop is seen meanwhile

// Shared by the caller's thread and the player thread without a lock; each is
// read and written whole, and trivially destructible, so a player thread still
// sleeping while the process exits finds them intact.
std::atomic<std::uint8_t> playing{0};
std::array<std::atomic<std::int16_t>, kNoteCount> noteTable{};
std::atomic<std::int32_t> noteCounter{0};

// Never destroyed: a process may exit without StopPlay while the player
// runs, and a thread object destroyed unjoined would end the process.
JoinableThread& playerThread() {
    static auto* const thread = new JoinableThread;
    return *thread;
}

// Makes a StartPlay and a StopPlay from two threads follow each other.
std::mutex& startStop() {
    static auto* const mutex = new std::mutex;
    return *mutex;
}

// Holds the first note until the audio runs, so that it is heard whole.
void waitUntilHeard() {
    const auto giveUp = std::chrono::steady_clock::now() + kSoundingWait;
    while (playing.load() == 1 && std::chrono::steady_clock::now() < giveUp &&
           !MidiWaitUntilSounding(kSoundingWaitSlice)) {
    }
}

unsigned long PlayThread(void* /*unused*/) {
    // Each note starts and ends on a deadline, sent with the note: the output
    // sounds it then, so a thread woken late by a busy machine moves no note
    // while it is late by less than the output's margin. Real-time priority,
    // where the system allows it, keeps it well inside; elsewhere the player
    // keeps normal priority.
    orolune::platform::tryRealtimePriority();
    waitUntilHeard();
    auto noteEnd = std::chrono::steady_clock::now() - orolune::melody::kNoteLength;
    while (playing.load() == 1) {
        const std::int16_t note = noteTable[noteIndex(noteCounter.load())].load();
        const auto key = static_cast<unsigned char>(note);
        noteEnd = nextNoteEnd(noteEnd, std::chrono::steady_clock::now());
        // On the grid, the previous note's end; after a hold-up, now.
        MidiNoteOnAt(key, kVelocity, kChannel, noteEnd - orolune::melody::kNoteLength);
        SleepUntil(noteEnd);
        // The note played, even if the table changed meanwhile.
        MidiNoteOffAt(key, kChannel, noteEnd);
        // One indivisible step: a reset by SetNotes in the meantime becomes 1, never a stale count.
        noteCounter.fetch_add(1);
    }
    MidiClose();
    return 1;
}

}  // namespace

std::int16_t degreeToNote(std::int32_t degree) { return orolune::melody::noteOfDegree(degree); }

// The engine's interface takes the melody's notes as sixteen arguments.
static_assert(kNoteCount == 16, "SetNotes takes sixteen degrees");

double SetNotes(int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9,
                int d10, int d11, int d12, int d13, int d14, int d15) {
    const std::array<int, kNoteCount> degrees = {d0, d1, d2,  d3,  d4,  d5,  d6,  d7,
                                                 d8, d9, d10, d11, d12, d13, d14, d15};
    noteCounter.store(0);  // before the table, so the player restarts on the new melody
    for (int i = 0; i < kNoteCount; ++i) {
        noteTable[static_cast<std::size_t>(i)].store(
            degreeToNote(degrees[static_cast<std::size_t>(i)]));
    }
    return 0.0;
}

double StartPlay() {
    std::lock_guard lock(startStop());
    if (playerThread().started()) {
        return 0.0;  // it plays already: one player, one output
    }
    playing.store(1);
    MidiOpen();  // a failed open leaves a silent player; nothing else changes
    if (!playerThread().start(PlayThread, nullptr)) {
        playing.store(0);
        MidiClose();
    }
    return 0.0;
}

double StopPlay() {
    const auto called = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(startStop());
        playing.store(0);
        // The player finishes its note, sends its note off, closes the output and ends.
        playerThread().join();
    }
    // Callers count on the second that StopPlay has always taken.
    SleepUntil(called + std::chrono::milliseconds(kStopWaitMilliseconds));
    return 0.0;
}

double ProgramChange(int program) {
    MidiProgramChange(static_cast<unsigned char>(program), kChannel);  // low 8 bits
    return 0.0;
}
