// Without the engine library on the search path, the first call stops the
// program with a message that names the library and the loader's reason.
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "window/shell/dll_control.h"

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MissingEngineTest : public testing::Test {
protected:
    void SetUp() override {
        DLLControl::SetFailureHandler([](const std::string& message) { throw Failure(message); });
    }
    void TearDown() override { DLLControl::SetFailureHandler(nullptr); }
};

std::string failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "";
}

TEST_F(MissingEngineTest, EveryFunctionNamesTheMissingLibrary) {
    const int16_t degrees[16] = {};
    const std::function<void()> calls[] = {
        [&] { DLLControl::SetNotes(degrees); },      [] { DLLControl::StartPlay(); },
        [] { DLLControl::OpenDataFile("out.dat"); }, [] { DLLControl::PointGetAltitude(0, 0); },
        [] { DLLControl::ProgramChange(48); },       [] { DLLControl::StopPlay(); },
        [] { DLLControl::CloseDataFile(); },         [] { DLLControl::CheckUnboundFunctions(); }};
    for (const auto& call : calls) {
        const std::string message = failureOf(call);
        EXPECT_NE(message.find("libOrolib.so"), std::string::npos) << message;
        EXPECT_NE(message.find("cannot open shared object file"), std::string::npos) << message;
    }
}

using MissingEngineDeathTest = MissingEngineTest;

// The default reaction: the message on standard error, and the program ends.
TEST_F(MissingEngineDeathTest, DefaultStopsTheProgramWithTheMessage) {
    DLLControl::SetFailureHandler(nullptr);
    const int16_t degrees[16] = {};
    EXPECT_EXIT(DLLControl::SetNotes(degrees), testing::ExitedWithCode(1),
                "cannot load the engine library libOrolib.so: .*cannot open shared object file");
}

// A handler that returns does not let the program go on without the engine.
TEST_F(MissingEngineDeathTest, HandlerThatReturnsStillStopsTheProgram) {
    DLLControl::SetFailureHandler([](const std::string&) {});
    EXPECT_EXIT(DLLControl::StartPlay(), testing::ExitedWithCode(1), "libOrolib.so");
}

}  // namespace
