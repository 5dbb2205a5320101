// A MIDI output for tests: it sounds nothing and records every open, message
// and close with the steady-clock time it happened, and each message's time to
// sound when it was sent with one. Linking it provides the
// default MIDI output in place of the synthesizer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/midi_result.h"

struct RecordedMidiEvent {
    enum class Kind { Open, Message, Close };

    Kind kind;
    int outputNumber;       // which opening of the output, counted from 1
    std::uint32_t message;  // the packed short message; 0 for Open and Close
    std::chrono::steady_clock::time_point time;
    // When a message sent with a time is to sound; none for one to sound at once.
    std::optional<std::chrono::steady_clock::time_point> due = std::nullopt;
};

// The record shared by every recording output of the process. Safe to use from
// any thread; it is never destroyed, so a player thread may still record while
// the process exits.
class MidiRecording {
public:
    using Events = std::vector<RecordedMidiEvent>;

    static MidiRecording& instance();

    Events events() const;
    void clear();

    // While set, opening the default output fails with this code (0: opens succeed).
    void setOpenFailure(MidiResult code);
    MidiResult openFailure() const;

    // How long after its opening an output starts to sound, as an audio
    // stream takes a moment to run; std::nullopt: never. Zero by default.
    void setSoundingDelay(std::optional<std::chrono::milliseconds> delay);
    std::optional<std::chrono::milliseconds> soundingDelay() const;

    // Waits until the events satisfy the condition or the timeout passes;
    // returns whether the condition held.
    bool waitUntil(const std::function<bool(const Events&)>& condition,
                   std::chrono::milliseconds timeout) const;

    int recordOpen();
    void record(RecordedMidiEvent::Kind kind, int outputNumber, std::uint32_t message,
                std::optional<std::chrono::steady_clock::time_point> due = std::nullopt);

private:
    MidiRecording() = default;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Events events_;
    int openings_ = 0;
    MidiResult openFailure_ = 0;
    std::optional<std::chrono::milliseconds> soundingDelay_{std::chrono::milliseconds(0)};
};

// Messages only, in order, each with its time.
std::vector<RecordedMidiEvent> recordedMessages(const MidiRecording::Events& events);
