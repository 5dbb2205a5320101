// The engine's five MIDI functions on the recording output.
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "engine/orolib.h"
#include "tests/doubles/midi_events.h"
#include "tests/doubles/recording_midi_out.h"

namespace {

// Every test starts with an empty shared recording and opens that succeed. TearDown closes
// whatever a test left open and restores success, so no state passes to the next test through the
// singleton.
class EngineMidiTest : public ::testing::Test {
protected:
    void SetUp() override {
        MidiRecording::instance().clear();
        MidiRecording::instance().setOpenFailure(kMidiOk);
    }
    void TearDown() override {
        MidiClose();
        MidiRecording::instance().setOpenFailure(kMidiOk);
    }
};

TEST_F(EngineMidiTest, SendsPackedMessagesOnTheOpenOutput) {
    ASSERT_EQ(MidiOpen(), 0.0);
    EXPECT_EQ(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_EQ(MidiNoteOff(72, 0), 0.0);
    EXPECT_EQ(MidiProgramChange(48, 0), 0.0);
    EXPECT_EQ(MidiNoteOn(60, 100, 9), 0.0);
    EXPECT_EQ(MidiClose(), 0.0);

    const auto events = MidiRecording::instance().events();
    // One Open, four Messages and one Close.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events.front().kind, RecordedMidiEvent::Kind::Open);
    // Messages are packed with the status byte lowest, then the first and second data bytes. 0x90
    // is note-on on channel 0, 0x48 is 72 and 0x40 is 64; next come note-off 0x80 with velocity 0,
    // program change 0xC0 to 0x30 (48), and note-on on channel 9 (0x99) of 0x3C (60) at 0x64
    // (100).
    EXPECT_EQ(events[1].message, 0x00404890u);
    EXPECT_EQ(events[2].message, 0x00004880u);
    EXPECT_EQ(events[3].message, 0x000030C0u);
    EXPECT_EQ(events[4].message, 0x00643C99u);
    EXPECT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close);
}

TEST_F(EngineMidiTest, AfterCloseEverySendFailsWithoutEffect) {
    ASSERT_EQ(MidiOpen(), 0.0);
    ASSERT_EQ(MidiClose(), 0.0);
    // Cleared after the close, so any event seen later could only come from the sends below.
    MidiRecording::instance().clear();

    // Failures come back as positive values; with nothing open, no send records an event, and a
    // second close fails as well.
    EXPECT_GT(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_GT(MidiNoteOff(72, 0), 0.0);
    EXPECT_GT(MidiProgramChange(48, 0), 0.0);
    EXPECT_GT(MidiClose(), 0.0);
    EXPECT_TRUE(MidiRecording::instance().events().empty());
}

TEST_F(EngineMidiTest, FailedOpenReturnsItsCodeAndSendsFail) {
    MidiRecording::instance().setOpenFailure(kMidiNoDriver);
    // A failed open returns its failure code as a double and leaves every later send failing.
    EXPECT_EQ(MidiOpen(), static_cast<double>(kMidiNoDriver));
    EXPECT_GT(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_GT(MidiProgramChange(1, 0), 0.0);
    EXPECT_TRUE(MidiRecording::instance().events().empty());
}

// A second MidiOpen while an output is open keeps that output: it reports
// success, opens nothing and leaves the first output sending; after MidiClose
// the next MidiOpen opens a new output, and each output is closed once.
TEST_F(EngineMidiTest, SecondOpenKeepsTheOpenOutputUntilClosed) {
    ASSERT_EQ(MidiOpen(), 0.0);
    EXPECT_EQ(MidiOpen(), 0.0);
    EXPECT_EQ(MidiOpen(), 0.0);
    EXPECT_EQ(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_EQ(MidiClose(), 0.0);
    EXPECT_GT(MidiNoteOn(74, 64, 0), 0.0) << "one close ends the one output";
    EXPECT_GT(MidiClose(), 0.0);
    ASSERT_EQ(MidiOpen(), 0.0);
    EXPECT_EQ(MidiNoteOn(76, 64, 0), 0.0);
    EXPECT_EQ(MidiClose(), 0.0);

    // Output numbers keep counting across tests, so each one is compared relative to the first
    // event of this test.
    const auto events = MidiRecording::instance().events();
    using Kind = RecordedMidiEvent::Kind;
    // Outputs numbered from the first one of this test.
    const std::vector<std::pair<Kind, int>> expected = {{Kind::Open, 1},    {Kind::Message, 1},
                                                        {Kind::Close, 1},   {Kind::Open, 2},
                                                        {Kind::Message, 2}, {Kind::Close, 2}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].first) << "event " << i;
        EXPECT_EQ(events[i].outputNumber - events.front().outputNumber + 1, expected[i].second)
            << "event " << i;
    }
    EXPECT_EQ(events[1].message, 0x00404890u);
    // 0x4C is 76, the note sent on the second output; the 74 sent while nothing was open reached
    // no output.
    EXPECT_EQ(events[4].message, 0x00404C90u);
}

// A failed open leaves nothing open, so the next MidiOpen tries again.
TEST_F(EngineMidiTest, OpenAfterAFailedOpenTriesAgain) {
    MidiRecording::instance().setOpenFailure(kMidiNoDriver);
    EXPECT_EQ(MidiOpen(), static_cast<double>(kMidiNoDriver));
    MidiRecording::instance().setOpenFailure(kMidiOk);
    ASSERT_EQ(MidiOpen(), 0.0);
    EXPECT_EQ(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_EQ(MidiClose(), 0.0);
    const auto events = MidiRecording::instance().events();
    // The failed open records no event, so only the second open, its message and its close appear.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.front().kind, RecordedMidiEvent::Kind::Open);
    EXPECT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close);
}

}  // namespace
