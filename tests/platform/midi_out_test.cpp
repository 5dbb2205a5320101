// The MIDI output layer: handle numbers, rejection of dead handles, sends from
// several threads. The recording output stands in for the device.
#include "platform/midi_out.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "tests/doubles/midi_events.h"
#include "tests/doubles/recording_midi_out.h"

namespace {

// MidiRecording is one shared instance, so SetUp clears its events and open failure before each
// test, and TearDown resets the open failure so a failing setting cannot reach the next test.
class MidiOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        MidiRecording::instance().clear();
        MidiRecording::instance().setOpenFailure(kMidiOk);
    }
    void TearDown() override { MidiRecording::instance().setOpenFailure(kMidiOk); }
};

TEST_F(MidiOutTest, OpensTheDefaultDeviceAndSendsAtOnce) {
    MidiOutHandle handle = 0;
    ASSERT_EQ(midiOutOpen(&handle, kMidiMapper), kMidiOk);
    // A successful open never hands out 0, which the later tests pass as a dead handle.
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(midiOutShortMsg(handle, 0x00404890), kMidiOk);
    const auto messages = recordedMessages(MidiRecording::instance().events());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, 0x00404890u);
    EXPECT_EQ(midiOutClose(handle), kMidiOk);
    EXPECT_TRUE(hasClose(MidiRecording::instance().events()));
}

TEST_F(MidiOutTest, DeviceZeroIsTheOnlyOtherDevice) {
    MidiOutHandle handle = 0;
    ASSERT_EQ(midiOutOpen(&handle, 0), kMidiOk);
    EXPECT_EQ(midiOutClose(handle), kMidiOk);

    // The handle is preset to 77 so the check below shows a refused open writes 0 rather than
    // leaving the old value.
    handle = 77;
    EXPECT_EQ(midiOutOpen(&handle, 1), kMidiBadDeviceId);
    EXPECT_EQ(handle, 0u);
    // A null out pointer must be refused; the exact error code is not checked.
    EXPECT_NE(midiOutOpen(nullptr, kMidiMapper), kMidiOk);
}

TEST_F(MidiOutTest, FailedOpenGivesItsCodeAndNoHandle) {
    MidiRecording::instance().setOpenFailure(kMidiNoDriver);
    MidiOutHandle handle = 123;
    EXPECT_EQ(midiOutOpen(&handle, kMidiMapper), kMidiNoDriver);
    EXPECT_EQ(handle, 0u);
    // The 0 left by the failed open is rejected like any other dead handle.
    EXPECT_EQ(midiOutShortMsg(handle, 0x90), kMidiInvalidHandle);
}

TEST_F(MidiOutTest, DeadHandlesAreRejectedAndNeverReused) {
    MidiOutHandle first = 0;
    ASSERT_EQ(midiOutOpen(&first, kMidiMapper), kMidiOk);
    ASSERT_EQ(midiOutClose(first), kMidiOk);
    MidiOutHandle second = 0;
    ASSERT_EQ(midiOutOpen(&second, kMidiMapper), kMidiOk);
    // The reopened output gets a new number, so a stale copy of first cannot reach it.
    EXPECT_NE(second, first);

    // The events are cleared so the empty check below counts only what the dead-handle calls
    // caused.
    MidiRecording::instance().clear();
    EXPECT_EQ(midiOutShortMsg(first, 0x30C0), kMidiInvalidHandle);
    EXPECT_EQ(midiOutClose(first), kMidiInvalidHandle);
    EXPECT_EQ(midiOutShortMsg(0, 0x30C0), kMidiInvalidHandle);
    // second + 1000 is a number that was never handed out.
    EXPECT_EQ(midiOutShortMsg(second + 1000, 0x30C0), kMidiInvalidHandle);
    EXPECT_TRUE(MidiRecording::instance().events().empty()) << "a dead handle must reach no output";

    EXPECT_EQ(midiOutShortMsg(second, 0x30C0), kMidiOk);
    EXPECT_EQ(midiOutClose(second), kMidiOk);
}

TEST_F(MidiOutTest, SendsFromTwoThreadsAllArriveInEachThreadsOrder) {
    MidiOutHandle handle = 0;
    ASSERT_EQ(midiOutOpen(&handle, kMidiMapper), kMidiOk);
    constexpr std::uint32_t kPerThread = 2000;
    auto sendAll = [handle](std::uint32_t status) {
        for (std::uint32_t i = 0; i < kPerThread; ++i) {
            midiOutShortMsg(handle, status | (i << 8));
        }
    };
    std::thread notes(sendAll, 0x90);
    std::thread programs(sendAll, 0xC0);
    notes.join();
    programs.join();
    EXPECT_EQ(midiOutClose(handle), kMidiOk);

    std::uint32_t nextNote = 0;
    std::uint32_t nextProgram = 0;
    for (const auto& e : recordedMessages(MidiRecording::instance().events())) {
        // The low byte tells which thread sent the message, and the bits above it hold that
        // thread's counter. Each counter must rise by one with no gap and no reordering. For
        // example, the notes thread's third message is 0x290 and must arrive after 0x190.
        std::uint32_t& next = (e.message & 0xFF) == 0x90 ? nextNote : nextProgram;
        EXPECT_EQ(e.message >> 8, next);
        ++next;
    }
    EXPECT_EQ(nextNote, kPerThread);
    EXPECT_EQ(nextProgram, kPerThread);
}

TEST_F(MidiOutTest, CloseWhileAnotherThreadSendsStopsItsMessages) {
    MidiOutHandle handle = 0;
    ASSERT_EQ(midiOutOpen(&handle, kMidiMapper), kMidiOk);
    std::atomic<bool> rejected{false};
    std::thread sender([&] {
        while (midiOutShortMsg(handle, 0x00404890) == kMidiOk) {
        }
        rejected = true;
    });
    // Let some sends through, then close under the sender's feet.
    MidiRecording::instance().waitUntil(
        [](const MidiRecording::Events& events) { return events.size() > 100; },
        std::chrono::seconds(10));
    // The close comes after more than 100 events have been recorded, while the sender is still
    // looping. The sender must then get a refusal and leave its loop, or the join below would
    // hang.
    EXPECT_EQ(midiOutClose(handle), kMidiOk);
    sender.join();
    EXPECT_TRUE(rejected);

    const auto events = MidiRecording::instance().events();
    ASSERT_FALSE(events.empty());
    // The close being the last event shows that no send racing with it was recorded after it.
    EXPECT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close) << "nothing may follow the close";
}

}  // namespace
