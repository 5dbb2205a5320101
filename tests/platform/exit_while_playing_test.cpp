// A process that exits while the shipped engine plays, without StopPlay (a
// caller that never stops), ends cleanly: the player, the synthesizer and the
// audio output's threads are still running then, with a server or without.
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

using EngineCall = double (*)();

void startThenExit(const char* pulseServer) {
    if (pulseServer != nullptr) {
        setenv("PULSE_SERVER", pulseServer, 1);
    }
    void* library = dlopen(OROLIB_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::exit(3);
    }
    auto startPlay = reinterpret_cast<EngineCall>(dlsym(library, "_Z9StartPlayv"));
    if (startPlay == nullptr || startPlay() != 0.0) {
        std::exit(4);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // a few notes
    std::exit(0);
}

TEST(ExitWhilePlayingDeathTest, EndsCleanlyWithoutStopPlay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The machine's own audio set-up (a server or not), then no server at all.
    EXPECT_EXIT(startThenExit(nullptr), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(startThenExit("unix:/nonexistent/orolune/native"), ::testing::ExitedWithCode(0),
                "");
}

}  // namespace
