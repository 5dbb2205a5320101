/*
 * Supplies openDefaultMidiOutput for tests. Each opening either fails with the code a test set, or
 * makes a RecordingMidiOutput. That output records Open when built, each message as it is sent,
 * and Close when destroyed, all into the process-wide MidiRecording. The recording guards its
 * events and settings with one mutex and notifies a condition variable after each append. This
 * lets waitUntil in a test thread wake as soon as a player thread records.
 */
#include "tests/doubles/recording_midi_out.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "platform/midi_output.h"

namespace {

class RecordingMidiOutput : public MidiOutput {
public:
    // The output number and the sounding delay are fixed at opening, so a later setSoundingDelay
    // does not change an output already open.
    RecordingMidiOutput()
        : number_(MidiRecording::instance().recordOpen()),
          opened_(std::chrono::steady_clock::now()),
          soundingDelay_(MidiRecording::instance().soundingDelay()) {}
    ~RecordingMidiOutput() override {
        MidiRecording::instance().record(RecordedMidiEvent::Kind::Close, number_, 0);
    }

    MidiResult sendShortMessage(std::uint32_t message) override {
        MidiRecording::instance().record(RecordedMidiEvent::Kind::Message, number_, message);
        return kMidiOk;
    }

    // The due time is stored beside the time of recording, and the message is still recorded at
    // once.
    MidiResult sendShortMessageAt(std::uint32_t message,
                                  std::chrono::steady_clock::time_point due) override {
        MidiRecording::instance().record(RecordedMidiEvent::Kind::Message, number_, message, due);
        return kMidiOk;
    }

    // With no delay it sleeps the whole timeout and reports false. Otherwise it sleeps until
    // opening plus delay or the timeout, whichever is first: with a 50 ms delay, opened 10 ms ago,
    // a 100 ms timeout returns true after about 40 ms, while a 20 ms timeout returns false.
    bool waitUntilSounding(std::chrono::milliseconds timeout) override {
        const auto giveUp = std::chrono::steady_clock::now() + timeout;
        if (!soundingDelay_) {
            std::this_thread::sleep_until(giveUp);
            return false;
        }
        const auto sounds = opened_ + *soundingDelay_;
        std::this_thread::sleep_until(std::min(sounds, giveUp));
        return std::chrono::steady_clock::now() >= sounds;
    }

private:
    int number_;
    std::chrono::steady_clock::time_point opened_;
    std::optional<std::chrono::milliseconds> soundingDelay_;
};

}  // namespace

MidiRecording& MidiRecording::instance() {
    // The function-local static makes creation happen once, even with several threads calling.
    static auto* const recording = new MidiRecording;
    return *recording;
}

MidiRecording::Events MidiRecording::events() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller reads it without holding the lock.
    return events_;
}

void MidiRecording::clear() {
    std::lock_guard lock(mutex_);
    // The openings count is kept, so output numbers go on rising after a clear.
    events_.clear();
}

void MidiRecording::setOpenFailure(MidiResult code) {
    std::lock_guard lock(mutex_);
    openFailure_ = code;
}

void MidiRecording::setSoundingDelay(std::optional<std::chrono::milliseconds> delay) {
    std::lock_guard lock(mutex_);
    soundingDelay_ = delay;
}

std::optional<std::chrono::milliseconds> MidiRecording::soundingDelay() const {
    std::lock_guard lock(mutex_);
    return soundingDelay_;
}

MidiResult MidiRecording::openFailure() const {
    std::lock_guard lock(mutex_);
    return openFailure_;
}

bool MidiRecording::waitUntil(const std::function<bool(const Events&)>& condition,
                              std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The condition is checked against the live events while holding the mutex, at the start and
    // after each notify, so it must not call back into the recording.
    return changed_.wait_for(lock, timeout, [&] { return condition(events_); });
}

int MidiRecording::recordOpen() {
    int number = 0;
    {
        std::lock_guard lock(mutex_);
        // The number is taken and the Open appended under one lock, so numbers rise in the order
        // of the events.
        number = ++openings_;
        events_.push_back(
            {RecordedMidiEvent::Kind::Open, number, 0, std::chrono::steady_clock::now()});
    }
    // Notifying after the lock is released lets waiters take the mutex at once.
    changed_.notify_all();
    return number;
}

void MidiRecording::record(RecordedMidiEvent::Kind kind, int outputNumber, std::uint32_t message,
                           std::optional<std::chrono::steady_clock::time_point> due) {
    // The time is read before taking the lock, so waiting for the mutex does not delay the
    // recorded time.
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        events_.push_back({kind, outputNumber, message, now, due});
    }
    changed_.notify_all();
}

std::vector<RecordedMidiEvent> recordedMessages(const MidiRecording::Events& events) {
    std::vector<RecordedMidiEvent> messages;
    std::copy_if(
        events.begin(), events.end(), std::back_inserter(messages),
        [](const RecordedMidiEvent& e) { return e.kind == RecordedMidiEvent::Kind::Message; });
    return messages;
}

// The failure code is read at each opening, so a test can make one opening fail and the next
// succeed.
MidiOutputOpening openDefaultMidiOutput() {
    const MidiResult failure = MidiRecording::instance().openFailure();
    if (failure != kMidiOk) {
        return {nullptr, failure};
    }
    return {std::make_unique<RecordingMidiOutput>(), kMidiOk};
}
