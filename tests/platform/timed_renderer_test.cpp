// Messages reach the synthesizer at the frame their time stands for, split
// out of the block being rendered; late ones at the next block's first frame,
// never out of the order sent; notes sent while nothing rendered do not start;
// and a program change that takes long never holds up a block.
#include "platform/audio/timed_renderer.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/midi_message.h"

namespace {

using orolune::audio::SampleClock;
using orolune::audio::TimedRenderer;
using orolune::midi::noteOffMessage;
using orolune::midi::noteOnMessage;
using Clock = TimedRenderer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kBlock = 441;  // 10 ms
constexpr milliseconds kDelay{25};
constexpr milliseconds kLongestPause{200};
const Clock::time_point kOrigin = Clock::time_point{} + std::chrono::hours(1);

const std::uint32_t kOn72 = noteOnMessage(72, 64, 0);
const std::uint32_t kOff72 = noteOffMessage(72, 0);
const std::uint32_t kOn74 = noteOnMessage(74, 64, 0);
const std::uint32_t kOff74 = noteOffMessage(74, 0);
const std::uint32_t kOn76 = noteOnMessage(76, 64, 0);

// A synthesizer that renders each frame's own number, counted from the first
// frame ever rendered, and notes at which frame each message reached it.
struct FakeSynth {
    std::int64_t rendered = 0;
    std::vector<std::pair<std::int64_t, std::uint32_t>> played;

    TimedRenderer renderer(const Clock::time_point& now) {
        return TimedRenderer(
            [this](std::uint32_t message) { played.emplace_back(rendered, message); },
            [this](float* leftRight, int frames) {
                for (int i = 0; i < frames; ++i) {
                    leftRight[2 * i] = leftRight[2 * i + 1] = static_cast<float>(rendered + i);
                }
                rendered += frames;
            },
            kDelay, kLongestPause, [&now] { return now; });
    }
};

// The time that frame `frame` stands for while blocks are asked for on time
// from kOrigin on: each 10 ms block, asked at its start, stands for 25 ms before.
Clock::time_point frameTime(std::int64_t frame) {
    const SampleClock clock(orolune::audio::kSampleRate, kDelay, kLongestPause);
    return kOrigin - kDelay + clock.framesToDuration(frame);
}

struct Send {
    int atMicroseconds;  // since kOrigin
    std::uint32_t message;
    std::optional<std::int64_t> dueFrame;  // the frame it is for, on the line from kOrigin
    std::optional<int> dueMicroseconds;    // or its time since kOrigin; neither: at once
};

struct Case {
    const char* name;
    std::vector<int> blocksAtMilliseconds;  // when each block of kBlock frames is asked for
    std::vector<Send> sends;
    std::vector<std::pair<std::int64_t, std::uint32_t>> expected;  // frame and message
};

class TimedRendererTest : public ::testing::TestWithParam<Case> {};

TEST_P(TimedRendererTest, EachMessageLandsOnItsFrame) {
    const Case& c = GetParam();
    Clock::time_point now = kOrigin;
    FakeSynth synth;
    TimedRenderer renderer = synth.renderer(now);
    std::size_t nextSend = 0;
    std::vector<float> block(2 * kBlock);
    for (int blockAt : c.blocksAtMilliseconds) {
        const Clock::time_point asked = kOrigin + milliseconds(blockAt);
        for (; nextSend < c.sends.size() &&
               kOrigin + microseconds(c.sends[nextSend].atMicroseconds) <= asked;
             ++nextSend) {
            const Send& s = c.sends[nextSend];
            now = kOrigin + microseconds(s.atMicroseconds);
            if (s.dueFrame) {
                renderer.sendAt(s.message, frameTime(*s.dueFrame));
            } else if (s.dueMicroseconds) {
                renderer.sendAt(s.message, kOrigin + microseconds(*s.dueMicroseconds));
            } else {
                renderer.send(s.message);
            }
        }
        now = asked;
        const std::int64_t first = synth.rendered;
        renderer.render(block.data(), kBlock);
        for (int i = 0; i < kBlock; ++i) {
            ASSERT_EQ(block[2 * static_cast<std::size_t>(i)], static_cast<float>(first + i))
                << "the block is rendered whole, in order, around its messages";
        }
    }
    EXPECT_EQ(synth.played, c.expected);
}

const Case kCases[] = {
    {"SentInTimeOnTheirFrames",
     {0, 10, 20, 30},
     {{0, kOn72, 300, {}},
      {5000, kOff72, 600, {}},
      {5000, kOn74, 600, {}},
      {19000, kOff74, 1300, {}}},
     {{300, kOn72}, {600, kOff72}, {600, kOn74}, {1300, kOff74}}},
    // The player's thread woken 14 ms late: the margin is 25 ms less a block.
    {"SentUpToTheMarginLateOnTheirFrames",
     {0, 10, 20, 30, 40},
     {{-25000 + 14000 + 6802, kOn72, 300, {}}, {-25000 + 14000 + 29478, kOff72, 1300, {}}},
     {{300, kOn72}, {1300, kOff72}}},
    {"SentAfterTheirBlockOnTheNextBlocksFirstFrame",
     {0, 10, 20, 30, 40},
     {{25000, kOn72, 300, {}}, {25000, kOff72, 1400, {}}},
     {{1323, kOn72}, {1400, kOff72}}},
    {"WithoutATimeOnTheNextBlocksFirstFrame",
     {0, 10, 20, 30},
     {{12000, kOn72, {}, {}}, {12000, kOff72, 1000, {}}},
     {{882, kOn72}, {1000, kOff72}}},
    {"NeverBeforeAMessageSentEarlier",
     {0, 10, 20, 30},
     {{0, kOn72, 1000, {}}, {1000, kOff72, 200, {}}, {1000, kOn74, {}, {}}},
     {{1000, kOn72}, {1000, kOff72}, {1000, kOn74}}},
    // Nothing rendered from 10 ms to 1 s: the notes of that time do not start
    // (the note ons kept longest are dropped as they are sent); one sent
    // less than a pause before the sound came back still does.
    {"NotesSentWhileNothingRenderedDoNotStart",
     {0, 10, 1000, 1010},
     {{100000, kOn72, {}, 100000},
      {300000, kOff72, {}, 300000},
      {900000, kOn74, {}, 900000},
      {990000, kOn76, {}, {}}},
     {{882, kOn74}, {882, kOn76}}},
    {"ANoteOffSentWhileNothingRenderedStillEndsItsNote",
     {0, 10, 500, 510},
     {{150000, kOn72, {}, 150000}, {260000, kOff72, {}, 260000}},
     {{882, kOff72}}},
};

INSTANTIATE_TEST_SUITE_P(Timelines, TimedRendererTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A program change is applied on the sender's thread, and while FluidSynth
// reads the instrument (holding its own lock) a block is rendered without
// waiting for it: its messages wait for the next block.
TEST(TimedRendererProgramChangeTest, ALongProgramChangeHoldsUpNoBlock) {
    Clock::time_point now = kOrigin;
    FakeSynth synth;
    std::promise<void> loading;
    std::promise<void> loaded;
    std::shared_future<void> release = loaded.get_future().share();
    const std::uint32_t kStrings = orolune::midi::programChangeMessage(48, 0);
    TimedRenderer renderer(
        [&](std::uint32_t message) {
            if (message == kStrings) {
                loading.set_value();
                release.wait();  // reading the samples
            }
            synth.played.emplace_back(synth.rendered, message);
        },
        [&](float* /*leftRight*/, int frames) { synth.rendered += frames; }, kDelay, kLongestPause,
        [&now] { return now; });
    std::vector<float> block(2 * kBlock);
    renderer.render(block.data(), kBlock);

    auto change = std::async(std::launch::async, [&] { renderer.send(kStrings); });
    loading.get_future().wait();
    renderer.sendAt(kOn72, frameTime(500));
    now = kOrigin + milliseconds(10);
    auto rendering = std::async(std::launch::async, [&] { renderer.render(block.data(), kBlock); });
    ASSERT_EQ(rendering.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the block waited for the program change";
    EXPECT_TRUE(synth.played.empty()) << "the note waits while the instrument is read";

    loaded.set_value();
    change.get();
    now = kOrigin + milliseconds(20);
    renderer.render(block.data(), kBlock);
    // Both reach the synthesizer before the third block: the note, due in the
    // second, on that block's first frame.
    const std::vector<std::pair<std::int64_t, std::uint32_t>> expected = {{882, kStrings},
                                                                          {882, kOn72}};
    EXPECT_EQ(synth.played, expected);
}

}  // namespace
