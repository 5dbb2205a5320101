// The melody player on the recording output: which notes, in which order,
// when, and how it stops.
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

#include "common/melody.h"
#include "engine/orolib.h"
#include "tests/doubles/midi_events.h"
#include "tests/doubles/recording_midi_out.h"

namespace {

using Clock = std::chrono::steady_clock;
using Events = MidiRecording::Events;

constexpr double kNoteMs =
    std::chrono::duration<double, std::milli>(orolune::melody::kNoteLength).count();
constexpr double kToleranceMs = 100.0;  // a loaded two-core machine, sanitizers included
constexpr double kStopMs = 1000.0;
const std::vector<int> kRisingScaleTwice = {72, 74, 76, 77, 79, 81, 83, 84,
                                            72, 74, 76, 77, 79, 81, 83, 84};

void setRisingScaleTwice() { SetNotes(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7); }

// Every note on is followed by the note off of the same note before the next
// note on, all on channel 0, note ons with velocity 64.
void expectNotesPairedOnChannelZero(const Events& events) {
    std::optional<int> sounding;
    for (const auto& e : recordedMessages(events)) {
        if (isNoteOn(e.message)) {
            EXPECT_FALSE(sounding.has_value()) << "note on while note " << *sounding << " sounds";
            EXPECT_EQ(statusOf(e.message), 0x90);
            EXPECT_EQ(secondDataOf(e.message), 64);
            sounding = keyOf(e.message);
        } else if (isNoteOff(e.message)) {
            ASSERT_TRUE(sounding.has_value()) << "note off without a note on";
            EXPECT_EQ(statusOf(e.message), 0x80);
            EXPECT_EQ(keyOf(e.message), *sounding) << "note off names another note";
            EXPECT_EQ(secondDataOf(e.message), 0);
            sounding.reset();
        }
    }
    EXPECT_FALSE(sounding.has_value()) << "note " << *sounding << " never got its note off";
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MidiRecording::instance().clear();
        MidiRecording::instance().setOpenFailure(kMidiOk);
        MidiRecording::instance().setSoundingDelay(std::chrono::milliseconds(0));
    }
    void TearDown() override {
        if (started_) {
            StopPlay();
        }
        MidiRecording::instance().setOpenFailure(kMidiOk);
        MidiRecording::instance().setSoundingDelay(std::chrono::milliseconds(0));
    }

    void start() {
        StartPlay();
        started_ = true;
    }

    // Returns how long StopPlay took, in milliseconds.
    double stop() {
        const auto before = Clock::now();
        StopPlay();
        started_ = false;
        return millisecondsBetween(before, Clock::now());
    }

    static bool waitForNoteOns(std::size_t count) {
        return MidiRecording::instance().waitUntil(
            [count](const Events& events) { return noteOns(events).size() >= count; },
            std::chrono::milliseconds(static_cast<int>(count * kNoteMs) + 5000));
    }

    bool started_ = false;
};

// Each note starts a note after the one before, or later after a hold-up;
// never sooner, as a second player's notes would. Judged by the moments the
// notes are sent for, which a late wake-up of a busy machine does not move.
void expectNotesANoteApart(const Events& events) {
    const auto ons = noteOns(events);
    for (std::size_t i = 1; i < ons.size(); ++i) {
        ASSERT_TRUE(ons[i - 1].due.has_value() && ons[i].due.has_value());
        EXPECT_GE(*ons[i].due - *ons[i - 1].due, orolune::melody::kNoteLength)
            << "between note " << i - 1 << " and " << i;
    }
}

TEST_F(PlayerTest, LoopsTheMelodyFromEntryZeroOneNoteEvery200Ms) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(17));
    stop();

    const Events events = MidiRecording::instance().events();
    std::vector<int> expected = kRisingScaleTwice;
    expected.push_back(72);  // after entry 15 comes entry 0 again
    const std::vector<int> keys = noteOnKeys(events);
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 17), expected);

    expectNotesANoteApart(events);
    expectNotesPairedOnChannelZero(events);
}

// Every note goes out with its place on the grid of note lengths: it ends
// exactly one note after it starts, and the next starts where it ended unless
// the player was held up past half a note. Never sent before its time.
TEST_F(PlayerTest, EachNoteIsSentWithItsPlaceOnTheGrid) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(6));
    stop();

    const auto messages = recordedMessages(MidiRecording::instance().events());
    ASSERT_GE(messages.size(), 12u);
    for (const auto& m : messages) {
        ASSERT_TRUE(m.due.has_value()) << "every note of the player has its time";
        EXPECT_LE(*m.due, m.time) << "sent before its time";
    }
    for (std::size_t i = 0; i + 1 < messages.size(); i += 2) {
        ASSERT_TRUE(isNoteOn(messages[i].message));
        ASSERT_TRUE(isNoteOff(messages[i + 1].message));
        EXPECT_EQ(*messages[i + 1].due - *messages[i].due, orolune::melody::kNoteLength)
            << "note " << i / 2 << " lasts exactly one note";
        if (i + 2 < messages.size()) {
            const auto& next = messages[i + 2];
            const bool heldUp =
                next.time - *messages[i + 1].due >= orolune::melody::kNoteLength / 2;
            if (!heldUp) {
                EXPECT_EQ(*next.due, *messages[i + 1].due)
                    << "note " << i / 2 + 1 << " starts where the one before ended";
            } else {
                EXPECT_GE(*next.due, *messages[i + 1].due) << "a note started before its time";
            }
        }
    }
}

TEST_F(PlayerTest, DegreesOutsideTheScalePlayNote120) {
    SetNotes(9, -1, INT_MAX, INT_MIN, 8, 0, -16, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    start();
    ASSERT_TRUE(waitForNoteOns(8));
    stop();
    const std::vector<int> keys = noteOnKeys(MidiRecording::instance().events());
    ASSERT_GE(keys.size(), 8u);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 8),
              (std::vector<int>{120, 120, 120, 120, 86, 72, 120, 120}));
}

TEST_F(PlayerTest, SetNotesDuringANoteMakesEntryOneOfTheNewMelodyNext) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(1));
    SetNotes(8, 5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 0, 1, 2, 3, 4);
    const auto changedAt = Clock::now();
    ASSERT_TRUE(waitForNoteOns(18));
    stop();

    const Events events = MidiRecording::instance().events();
    const auto messages = recordedMessages(events);
    ASSERT_GE(messages.size(), 2u);
    ASSERT_TRUE(isNoteOff(messages[1].message));
    ASSERT_LT(changedAt, messages[1].time)
        << "the machine was too slow: the new melody came after the note";

    const std::vector<int> newMelody = {86, 81, 72,  74, 76, 77, 79, 83,
                                        84, 86, 120, 72, 74, 76, 77, 79};
    std::vector<int> expected = {72};  // the note that was sounding
    expected.insert(expected.end(), newMelody.begin() + 1, newMelody.end());  // entries 1..15
    expected.push_back(newMelody[0]);  // entry 0 starts the next pass
    expected.push_back(newMelody[1]);
    const std::vector<int> keys = noteOnKeys(events);
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 18), expected);
    expectNotesPairedOnChannelZero(events);
}

TEST_F(PlayerTest, StopLetsTheSoundingNoteFinishThenClosesTheOutput) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(3));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // well inside the third note
    const auto stopAt = Clock::now();
    const double stopTook = stop();

    EXPECT_GE(stopTook, kStopMs);
    EXPECT_LT(stopTook, kStopMs + kToleranceMs);

    const Events events = MidiRecording::instance().events();
    expectNotesPairedOnChannelZero(events);
    const auto messages = recordedMessages(events);
    ASSERT_GE(messages.size(), 2u);
    const RecordedMidiEvent& lastOn = messages[messages.size() - 2];
    const RecordedMidiEvent& lastOff = messages.back();
    ASSERT_TRUE(isNoteOn(lastOn.message));
    ASSERT_TRUE(isNoteOff(lastOff.message));
    EXPECT_LT(lastOn.time, stopAt) << "no note may start after the stop";
    EXPECT_NEAR(millisecondsBetween(lastOn.time, lastOff.time), kNoteMs, kToleranceMs)
        << "the last note keeps its full length";

    ASSERT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close) << "the output closes last";
    EXPECT_GE(events.back().time, lastOff.time);
    EXPECT_LT(millisecondsBetween(stopAt, events.back().time), kNoteMs + kToleranceMs)
        << "closed within about one note of the stop";
}

TEST_F(PlayerTest, StopRightAfterStartClosesTheOutputWithAtMostOneNote) {
    setRisingScaleTwice();
    start();
    const double stopTook = stop();
    EXPECT_GE(stopTook, kStopMs);

    const Events events = MidiRecording::instance().events();
    EXPECT_LE(noteOns(events).size(), 1u);
    expectNotesPairedOnChannelZero(events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, RecordedMidiEvent::Kind::Open);
    EXPECT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close);
}

// StopPlay waits for the player: when it returns, the last note off has gone
// out, the output is closed, and nothing of the player happens any more.
TEST_F(PlayerTest, NothingHappensAfterStopReturns) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(2));
    stop();
    const Events atReturn = MidiRecording::instance().events();
    ASSERT_FALSE(atReturn.empty());
    EXPECT_EQ(atReturn.back().kind, RecordedMidiEvent::Kind::Close);
    const auto messages = recordedMessages(atReturn);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(isNoteOff(messages.back().message));

    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(2 * kNoteMs)));
    EXPECT_EQ(MidiRecording::instance().events().size(), atReturn.size());
}

// A second StartPlay while the player runs changes nothing: one output, one
// thread, notes 200 ms apart, and everything closed after one StopPlay.
TEST_F(PlayerTest, SecondStartWhilePlayingDoesNothing) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(2));
    EXPECT_EQ(StartPlay(), 0.0);
    EXPECT_EQ(StartPlay(), 0.0);
    ASSERT_TRUE(waitForNoteOns(6));
    stop();

    const Events events = MidiRecording::instance().events();
    int opens = 0;
    int closes = 0;
    for (const auto& e : events) {
        opens += e.kind == RecordedMidiEvent::Kind::Open;
        closes += e.kind == RecordedMidiEvent::Kind::Close;
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close);
    expectNotesANoteApart(events);
    const std::vector<int> keys = noteOnKeys(events);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 6),
              std::vector<int>(kRisingScaleTwice.begin(), kRisingScaleTwice.begin() + 6))
        << "one player, no note twice";
    expectNotesPairedOnChannelZero(events);
}

// A MidiOpen from the caller while the player runs keeps the player's output:
// the melody goes on sounding on it, and the player's StopPlay closes it, so
// no output is left open.
TEST_F(PlayerTest, MidiOpenWhilePlayingKeepsThePlayersOutput) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(2));
    EXPECT_EQ(MidiOpen(), 0.0);
    ASSERT_TRUE(waitForNoteOns(5));
    stop();

    const Events events = MidiRecording::instance().events();
    int opens = 0;
    int closes = 0;
    for (const auto& e : events) {
        opens += e.kind == RecordedMidiEvent::Kind::Open;
        closes += e.kind == RecordedMidiEvent::Kind::Close;
        EXPECT_EQ(e.outputNumber, events.front().outputNumber)
            << "every event on the player's output";
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close);
    const std::vector<int> keys = noteOnKeys(events);
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 5),
              std::vector<int>(kRisingScaleTwice.begin(), kRisingScaleTwice.begin() + 5));
    expectNotesPairedOnChannelZero(events);
}

// The first note waits for the audio to run, so that it is heard whole; an
// audio output that never runs holds it for a second at most.
TEST_F(PlayerTest, FirstNoteWaitsUntilTheOutputSounds) {
    struct Case {
        std::optional<std::chrono::milliseconds> delay;
        double firstNoteMs;  // after the opening
    };
    for (const Case& c :
         {Case{std::chrono::milliseconds(400), 400.0}, Case{std::nullopt, 1000.0}}) {
        SCOPED_TRACE(c.firstNoteMs);
        MidiRecording::instance().clear();
        MidiRecording::instance().setSoundingDelay(c.delay);
        setRisingScaleTwice();
        start();
        ASSERT_TRUE(waitForNoteOns(3));
        stop();
        const Events events = MidiRecording::instance().events();
        ASSERT_EQ(events.front().kind, RecordedMidiEvent::Kind::Open);
        const auto ons = noteOns(events);
        const double firstAfter = millisecondsBetween(events.front().time, ons.front().time);
        EXPECT_GE(firstAfter, c.firstNoteMs - 5.0);
        EXPECT_LT(firstAfter, c.firstNoteMs + kToleranceMs);
        EXPECT_EQ(noteOnKeys(events).front(), 72) << "the melody starts at its entry 0";
        EXPECT_NEAR(millisecondsBetween(ons[0].time, ons[1].time), kNoteMs, kToleranceMs)
            << "the first note keeps its length";
    }
}

// A stop while the first note waits for the audio ends the player at once.
TEST_F(PlayerTest, StopWhileWaitingForTheOutputPlaysNothing) {
    MidiRecording::instance().setSoundingDelay(std::nullopt);
    setRisingScaleTwice();
    start();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto stopAt = Clock::now();
    stop();
    const Events events = MidiRecording::instance().events();
    EXPECT_TRUE(noteOns(events).empty());
    ASSERT_EQ(events.back().kind, RecordedMidiEvent::Kind::Close);
    EXPECT_LT(millisecondsBetween(stopAt, events.back().time), kNoteMs + kToleranceMs);
}

TEST_F(PlayerTest, ProgramChangeGoesOutAtOnceFromTheCallersThreadWhilePlaying) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(1));

    const std::array<std::pair<int, std::uint32_t>, 4> changes = {
        {{48, 0x30C0}, {300, 0x2CC0}, {0, 0x00C0}, {-1, 0xFFC0}}};
    for (const auto& [program, message] : changes) {
        EXPECT_EQ(ProgramChange(program), 0.0);
        const auto messages = recordedMessages(MidiRecording::instance().events());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().message, message) << "program " << program << " sent at once";
    }
    ASSERT_TRUE(waitForNoteOns(3));
    stop();
    expectNotesPairedOnChannelZero(MidiRecording::instance().events());
}

TEST_F(PlayerTest, ProgramChangeAfterTheStopGoesNowhere) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(1));
    stop();
    MidiRecording::instance().clear();

    EXPECT_EQ(ProgramChange(48), 0.0);
    EXPECT_GT(MidiProgramChange(48, 0), 0.0);
    EXPECT_GT(MidiNoteOn(72, 64, 0), 0.0);
    EXPECT_TRUE(MidiRecording::instance().events().empty());
}

TEST_F(PlayerTest, PlaysSilentlyWhenTheOutputCannotOpen) {
    MidiRecording::instance().setOpenFailure(kMidiNoDriver);
    setRisingScaleTwice();
    EXPECT_EQ(StartPlay(), 0.0);
    started_ = true;
    EXPECT_EQ(ProgramChange(48), 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_GE(stop(), kStopMs);
    EXPECT_TRUE(MidiRecording::instance().events().empty());

    // The silent player went through its notes all the same: the next start,
    // without a SetNotes in between, goes on from where it left off.
    MidiRecording::instance().setOpenFailure(kMidiOk);
    start();
    ASSERT_TRUE(waitForNoteOns(2));
    stop();
    const std::vector<int> keys = noteOnKeys(MidiRecording::instance().events());
    EXPECT_NE(keys.at(0), 72) << "the counter did not move while the output was missing";
    expectNotesPairedOnChannelZero(MidiRecording::instance().events());
}

TEST_F(PlayerTest, SetNotesWhileIdlePreparesTheNextStartFromEntryZero) {
    setRisingScaleTwice();
    start();
    ASSERT_TRUE(waitForNoteOns(3));
    stop();
    SetNotes(4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    MidiRecording::instance().clear();
    start();
    ASSERT_TRUE(waitForNoteOns(3));
    stop();
    const std::vector<int> keys = noteOnKeys(MidiRecording::instance().events());
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 3), (std::vector<int>{79, 77, 76}));
}

}  // namespace

namespace {

std::size_t eventsBeforeExit = 0;

// Holds the exiting process in its teardown long enough for the player thread
// to wake up and send twice while static objects are destroyed, then says
// whether the output was still there for it.
void lingerInExit() {
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    const Events events = MidiRecording::instance().events();
    const Events duringExit(events.begin() + static_cast<std::ptrdiff_t>(eventsBeforeExit),
                            events.end());
    const bool kept = recordedMessages(duringExit).size() >= 2 && !hasClose(events);
    std::fprintf(stderr, kept ? "player kept its output through exit\n"
                              : "player lost its output during exit\n");
}

void startPlayerThenExit() {
    std::atexit(lingerInExit);
    setRisingScaleTwice();
    StartPlay();
    MidiRecording::instance().waitUntil(
        [](const Events& events) { return !noteOns(events).empty(); }, std::chrono::seconds(10));
    ProgramChange(48);
    eventsBeforeExit = MidiRecording::instance().events().size();
    std::exit(0);
}

TEST(PlayerExitDeathTest, ProcessExitsCleanlyWhileThePlayerSleeps) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startPlayerThenExit(), ::testing::ExitedWithCode(0),
                "player kept its output through exit");
}

}  // namespace
