// The synthesizer's voices are silenced before the first block an output
// renders and after every pause in its requests, never in between; the block
// itself is always rendered, after the silencing.
#include "platform/audio/pause_silencer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using orolune::audio::PauseSilencer;
using Clock = PauseSilencer::Clock;

struct Case {
    const char* name;
    std::vector<int> blockMilliseconds;  // when each block is asked for
    std::vector<bool> silencedBefore;    // whether the voices are silenced before it
};

class PauseSilencerTest : public ::testing::TestWithParam<Case> {};

TEST_P(PauseSilencerTest, SilencesBeforeTheFirstBlockAndAfterPausesOnly) {
    const Case& c = GetParam();
    Clock::time_point now{};
    std::vector<std::string> happened;  // "silence" and "render N", in order
    PauseSilencer silencer(
        [&happened](float* buffer, int frames) {
            buffer[0] = 1.0f;
            happened.push_back("render " + std::to_string(frames));
        },
        [&happened] { happened.push_back("silence"); }, [&now] { return now; });

    std::vector<std::string> expected;
    float buffer[2 * 64] = {};
    for (std::size_t i = 0; i < c.blockMilliseconds.size(); ++i) {
        now = Clock::time_point{} + std::chrono::milliseconds(c.blockMilliseconds[i]);
        buffer[0] = 0.0f;
        silencer.render(buffer, 64);
        EXPECT_EQ(buffer[0], 1.0f) << "block " << i << " rendered into the buffer";
        if (c.silencedBefore[i]) {
            expected.push_back("silence");
        }
        expected.push_back("render 64");
    }
    EXPECT_EQ(happened, expected);
}

const Case kCases[] = {
    {"FirstBlock", {0}, {true}},
    {"SteadyRequests", {0, 5, 10, 50, 240}, {true, false, false, false, false}},
    {"PauseOfTheLongestLengthIsNoPause", {0, 200, 400}, {true, false, false}},
    {"PauseLongerThanANote", {0, 5, 206, 211}, {true, false, true, false}},
    {"ServerGoneForSeconds", {0, 5, 12000, 12005, 12010}, {true, false, true, false, false}},
    {"EveryLongPause", {0, 1000, 2000}, {true, true, true}},
};

INSTANTIATE_TEST_SUITE_P(Blocks, PauseSilencerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
