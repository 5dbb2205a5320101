// The engine's five MIDI functions on the recording output.
#include <gtest/gtest.h>

#include "engine/orolib.h"
#include "tests/doubles/midi_events.h"
#include "tests/doubles/recording_midi_out.h"

namespace {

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
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events.front().kind, RecordedMidiEvent::Kind::Open);
    EXPECT_EQ(events[1].message, 0x00404890u);
    EXPECT_EQ(events[2].message, 0x00004880u);
    EXPECT_EQ(events[3].message, 0x000030C0u);
    EXPECT_EQ(events[4].message, 0x00643C99u);
    EXPECT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close);
}

TEST_F(EngineMidiTest, AfterCloseEverySendFailsWithoutEffect) {
    ASSERT_EQ(MidiOpen(), 0.0);
    ASSERT_EQ(MidiClose(), 0.0);
    MidiRecording::instance().clear();

    EXPECT_GT(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_GT(MidiNoteOff(72, 0), 0.0);
    EXPECT_GT(MidiProgramChange(48, 0), 0.0);
    EXPECT_GT(MidiClose(), 0.0);
    EXPECT_TRUE(MidiRecording::instance().events().empty());
}

TEST_F(EngineMidiTest, FailedOpenReturnsItsCodeAndSendsFail) {
    MidiRecording::instance().setOpenFailure(kMidiNoDriver);
    EXPECT_EQ(MidiOpen(), static_cast<double>(kMidiNoDriver));
    EXPECT_GT(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_GT(MidiProgramChange(1, 0), 0.0);
    EXPECT_TRUE(MidiRecording::instance().events().empty());
}

}  // namespace
