// The player's thread: started once, waited for at the end.
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "platform/thread.h"

namespace {

// Counts every entry into the routine across both starts, so the checks after each join show the
// routine ran exactly once per start.
std::atomic<int> runs{0};
std::atomic<bool> release{false};

unsigned long countAndWait(void* parameter) {
    ++runs;
    *static_cast<int*>(parameter) = 42;
    // Polling the release flag keeps the routine running while the second start is tried, so that
    // start meets a thread that is still alive.
    while (!release.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

TEST(JoinableThreadTest, StartsOnceAndJoinWaitsForTheEnd) {
    JoinableThread thread;
    EXPECT_FALSE(thread.started());
    thread.join();  // nothing started: returns at once

    int written = 0;
    ASSERT_TRUE(thread.start(countAndWait, &written));
    EXPECT_TRUE(thread.started());
    EXPECT_FALSE(thread.start(countAndWait, &written)) << "a second start while one runs";

    // The releaser ends the routine only about 50 ms after join has begun, so the join below must
    // block until the routine returns.
    std::thread releaser([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release.store(true);
    });
    thread.join();
    releaser.join();
    EXPECT_FALSE(thread.started());
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(written, 42) << "join returns after the routine's last write";

    ASSERT_TRUE(thread.start(countAndWait, &written)) << "startable again after the join";
    thread.join();
    EXPECT_EQ(runs.load(), 2);
}

}  // namespace
