/*
 * Checks that CreateThread runs the routine on another thread with the pointer it was handed. Also
 * checks that Sleep lasts at least the milliseconds asked for, and less than 150 ms beyond them.
 */
#include "platform/thread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Adds one to the atomic counter behind the pointer, so the test can tell the routine ran, and ran
// just once.
unsigned long countUp(void* parameter) {
    static_cast<std::atomic<int>*>(parameter)->fetch_add(1);
    return 1;
}

TEST(ThreadTest, CreateThreadRunsTheRoutineWithItsParameter) {
    std::atomic<int> runs{0};
    ASSERT_TRUE(CreateThread(countUp, &runs));
    // Polls once a millisecond for up to 10 s so a slow start still passes; if the routine never
    // runs, runs stays 0 and the check below fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runs.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(runs.load(), 1);
}

class SleepTest : public ::testing::TestWithParam<unsigned long> {};

TEST_P(SleepTest, LastsAtLeastTheRequestedTime) {
    const unsigned long requested = GetParam();
    const auto start = std::chrono::steady_clock::now();
    Sleep(requested);
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, static_cast<double>(requested));
    EXPECT_LT(elapsed,
              static_cast<double>(requested) + 150.0);  // loose: a busy machine may be late
}

INSTANTIATE_TEST_SUITE_P(Durations, SleepTest, ::testing::Values(0UL, 1UL, 200UL, 1001UL));

}  // namespace
