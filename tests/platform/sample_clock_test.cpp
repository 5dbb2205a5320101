// The moment each rendered frame stands for: a straight line through the
// earliest requests, which late requests do not bend, early ones move down at
// once, a slow device clock moves up slowly, and a pause starts anew.
#include "platform/audio/sample_clock.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using orolune::audio::SampleClock;
using Clock = SampleClock::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kRate = 44100;
constexpr int kBlock = 441;  // 10 ms
constexpr milliseconds kDelay{25};
constexpr milliseconds kLongestPause{200};

struct Request {
    int askedAtMicroseconds;        // since the first request
    int expectedFirstMicroseconds;  // the block's first frame, since the first request less the
                                    // delay
    bool restarted;
};

struct Case {
    const char* name;
    std::vector<Request> requests;  // each of kBlock frames
};

class SampleClockTest : public ::testing::TestWithParam<Case> {};

TEST_P(SampleClockTest, EachBlockStandsForItsPlaceOnTheLine) {
    SampleClock clock(kRate, kDelay, kLongestPause);
    const Clock::time_point origin = Clock::time_point{} + std::chrono::hours(1);
    for (std::size_t i = 0; i < GetParam().requests.size(); ++i) {
        const Request& r = GetParam().requests[i];
        const SampleClock::Block block =
            clock.next(origin + microseconds(r.askedAtMicroseconds), kBlock);
        const auto expected = origin - kDelay + microseconds(r.expectedFirstMicroseconds);
        const double offMicroseconds =
            std::chrono::duration<double, std::micro>(block.firstFrame - expected).count();
        EXPECT_NEAR(offMicroseconds, 0.0, 1.0) << "block " << i;
        EXPECT_EQ(block.restarted, r.restarted) << "block " << i;
    }
}

const Case kCases[] = {
    {"SteadyRequests", {{0, 0, true}, {10000, 10000, false}, {20000, 20000, false}}},
    // Asked 30 ms late, then the buffer refilled at once: no block moves.
    {"LateRequestsBendNothing",
     {{0, 0, true},
      {10000, 10000, false},
      {50000, 20000, false},
      {50100, 30000, false},
      {50200, 40000, false},
      {50300, 50000, false},
      {60000, 60000, false}}},
    // Asked 4 ms early: the line moves down to it at once.
    {"AnEarlyRequestMovesTheLineDown",
     {{0, 0, true}, {10000, 10000, false}, {16000, 16000, false}, {26000, 26000, false}}},
    {"APauseStartsAnew",
     {{0, 0, true}, {10000, 10000, false}, {500000, 500000, true}, {510000, 510000, false}}},
    {"APauseOfTheLongestLengthIsNoPause",
     {{0, 0, true}, {200000, 10000, false}, {210000, 20000, false}}},
};

INSTANTIATE_TEST_SUITE_P(Requests, SampleClockTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// From half a second on, every block is asked for 5 ms later than before
// (frames the server had rendered again, a slow device): the line stays for
// a second at least, then moves up to the new requests within two.
TEST(SampleClockStepTest, LaterRequestsAreFollowedWithinTwoSeconds) {
    SampleClock clock(kRate, kDelay, kLongestPause);
    const Clock::time_point origin = Clock::time_point{} + std::chrono::hours(1);
    for (int k = 0; k < 300; ++k) {
        const auto line = origin + milliseconds(10 * k);
        const auto asked = line + milliseconds(k >= 50 ? 5 : 0);
        const SampleClock::Block block = clock.next(asked, kBlock);
        if (k < 150) {
            EXPECT_EQ(block.firstFrame, line - kDelay) << "block " << k;
        } else if (k >= 250) {
            EXPECT_EQ(block.firstFrame, asked - kDelay) << "block " << k;
        }
    }
}

// Days of play keep every block exact: the count of frames never overflows.
TEST(SampleClockLongRunTest, ThreeDaysOfBlocksStayOnTheLine) {
    // A second a block, asked for every second: no pause for this clock.
    SampleClock clock(kRate, kDelay, std::chrono::seconds(2));
    const Clock::time_point origin{};
    constexpr int kSecondBlock = kRate;
    const std::int64_t blocks = std::int64_t{3} * 24 * 3600;
    SampleClock::Block block{};
    for (std::int64_t i = 0; i < blocks; ++i) {
        block = clock.next(origin + std::chrono::seconds(i), kSecondBlock);
    }
    EXPECT_EQ(block.firstFrame, origin + std::chrono::seconds(blocks - 1) - kDelay);
    EXPECT_FALSE(block.restarted);
}

struct Conversion {
    std::int64_t frames;
    std::int64_t nanoseconds;
};

// A span of whole frames comes back as the same frames, though its
// nanoseconds are cut short.
TEST(SampleClockConversionTest, FramesAndDurationsConvertBothWays) {
    const SampleClock clock(kRate, kDelay, kLongestPause);
    const Conversion conversions[] = {
        {0, 0}, {1, 22675}, {441, 10'000'000}, {44100, 1'000'000'000}};
    for (const Conversion& c : conversions) {
        EXPECT_EQ(clock.framesToDuration(c.frames).count(), c.nanoseconds) << c.frames;
        EXPECT_EQ(clock.durationToFrames(clock.framesToDuration(c.frames)), c.frames) << c.frames;
    }
    for (std::int64_t frames = 0; frames < 3 * kRate; frames += 7) {
        ASSERT_EQ(clock.durationToFrames(clock.framesToDuration(frames)), frames);
    }
    EXPECT_EQ(clock.durationToFrames(-milliseconds(5)), 0);
}

}  // namespace
