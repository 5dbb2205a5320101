// What a freshly loaded engine holds: no grid, a melody of sixteen notes 0.
// A program of its own, since every other test changes that state.
#include <gtest/gtest.h>

#include "engine/orolib.h"
#include "tests/doubles/midi_events.h"
#include "tests/doubles/recording_midi_out.h"

namespace {

TEST(FreshEngineTest, LookupsWithoutAGridHaveNoDataAndCloseSucceeds) {
    EXPECT_EQ(PointGetAltitude(0, 0), -1);
    EXPECT_EQ(PointGetAltitude(100.5, 7), -1);
    EXPECT_EQ(CloseDataFile(), 0.0);
}

TEST(FreshEngineTest, PlayerStartedBeforeAnySetNotesPlaysNoteZero) {
    StartPlay();
    const bool played = MidiRecording::instance().waitUntil(
        [](const MidiRecording::Events& events) { return noteOns(events).size() >= 2; },
        std::chrono::seconds(10));
    StopPlay();
    ASSERT_TRUE(played);
    const auto ons = noteOns(MidiRecording::instance().events());
    EXPECT_EQ(ons.at(0).message, 0x00400090u);
    EXPECT_EQ(ons.at(1).message, 0x00400090u);
}

TEST(FreshEngineTest, SendsBeforeAnyOpenFail) {
    EXPECT_GT(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_GT(MidiClose(), 0.0);
    EXPECT_EQ(ProgramChange(48), 0.0);
    EXPECT_TRUE(recordedMessages(MidiRecording::instance().events()).empty());
}

}  // namespace
