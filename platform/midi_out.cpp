#include "platform/midi_out.h"

#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/midi_output.h"

namespace {

class OutputRegistry {
public:
    MidiResult add(std::shared_ptr<MidiOutput> output, MidiOutHandle* handle) {
        std::lock_guard lock(mutex_);
        if (lastHandle_ == std::numeric_limits<MidiOutHandle>::max()) {
            return kMidiNoMemory;  // every number has been used once; none is reused
        }
        *handle = ++lastHandle_;
        outputs_.emplace(*handle, std::move(output));
        return kMidiOk;
    }

    // The send happens under the lock so that a close from another thread
    // cannot destroy the output while it is in use.
    template <typename Send>
    MidiResult send(MidiOutHandle handle, Send sendTo) {
        std::lock_guard lock(mutex_);
        const auto found = outputs_.find(handle);
        if (found == outputs_.end()) {
            return kMidiInvalidHandle;
        }
        return sendTo(*found->second);
    }

    // Shared: a wait for the output to sound holds it without the lock.
    std::shared_ptr<MidiOutput> find(MidiOutHandle handle) {
        std::lock_guard lock(mutex_);
        const auto found = outputs_.find(handle);
        return found == outputs_.end() ? nullptr : found->second;
    }

    std::shared_ptr<MidiOutput> remove(MidiOutHandle handle) {
        std::lock_guard lock(mutex_);
        const auto found = outputs_.find(handle);
        if (found == outputs_.end()) {
            return nullptr;
        }
        auto output = std::move(found->second);
        outputs_.erase(found);
        return output;
    }

private:
    std::mutex mutex_;
    std::unordered_map<MidiOutHandle, std::shared_ptr<MidiOutput>> outputs_;
    MidiOutHandle lastHandle_ = 0;
};

// Never destroyed: a detached player thread may still send or close while the
// process exits, after static destructors have run.
OutputRegistry& registry() {
    static auto* const instance = new OutputRegistry;
    return *instance;
}

}  // namespace

MidiResult midiOutOpen(MidiOutHandle* handle, std::uint32_t deviceId) {
    if (handle == nullptr) {
        return kMidiInvalidParameter;
    }
    *handle = 0;
    if (deviceId != kMidiMapper && deviceId != 0) {
        return kMidiBadDeviceId;
    }
    // Opening may take a while (SoundFont, audio server); it runs outside the lock.
    MidiOutputOpening opening = openDefaultMidiOutput();
    if (!opening.output) {
        return opening.result != kMidiOk ? opening.result : kMidiError;
    }
    return registry().add(std::move(opening.output), handle);
}

MidiResult midiOutShortMsg(MidiOutHandle handle, std::uint32_t message) {
    return registry().send(
        handle, [message](MidiOutput& output) { return output.sendShortMessage(message); });
}

MidiResult midiOutShortMsgAt(MidiOutHandle handle, std::uint32_t message,
                             std::chrono::steady_clock::time_point due) {
    return registry().send(handle, [message, due](MidiOutput& output) {
        return output.sendShortMessageAt(message, due);
    });
}

MidiResult midiOutWaitUntilSounding(MidiOutHandle handle, std::chrono::milliseconds timeout) {
    const std::shared_ptr<MidiOutput> output = registry().find(handle);
    if (!output) {
        return kMidiInvalidHandle;
    }
    return output->waitUntilSounding(timeout) ? kMidiOk : kMidiError;
}

MidiResult midiOutClose(MidiOutHandle handle) {
    std::shared_ptr<MidiOutput> output = registry().remove(handle);
    if (!output) {
        return kMidiInvalidHandle;
    }
    output.reset();  // stopping the device takes a moment: done outside the lock
    return kMidiOk;
}
