// An engine library that lacks one of the bound functions (here StopPlay):
// the rest works, and the missing one stops the program with a message that
// names it, both at its first call and at the check before the window shows.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/shell/dll_control.h"

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MissingFunctionTest : public testing::Test {
protected:
    void SetUp() override {
        DLLControl::SetFailureHandler([](const std::string& message) { throw Failure(message); });
    }
    void TearDown() override { DLLControl::SetFailureHandler(nullptr); }

    static void expectNamesStopPlay(const std::string& message) {
        EXPECT_NE(message.find("StopPlay"), std::string::npos) << message;
        EXPECT_NE(message.find("_Z8StopPlayv"), std::string::npos) << message;
        EXPECT_NE(message.find("libOrolib.so"), std::string::npos) << message;
        EXPECT_NE(message.find("undefined symbol"), std::string::npos)
            << message;  // the loader's reason
    }
};

TEST_F(MissingFunctionTest, OtherFunctionsWork) {
    const int16_t degrees[16] = {1, 2, 3};
    EXPECT_NO_THROW(DLLControl::SetNotes(degrees));
    EXPECT_NO_THROW(DLLControl::StartPlay());
    EXPECT_NO_THROW(DLLControl::CloseDataFile());
    EXPECT_EQ(engine_double::calls().size(), 3u);
}

TEST_F(MissingFunctionTest, CheckNamesTheMissingFunction) {
    try {
        DLLControl::CheckUnboundFunctions();
        ADD_FAILURE() << "the check found StopPlay";
    } catch (const Failure& failure) {
        expectNamesStopPlay(failure.what());
    }
}

TEST_F(MissingFunctionTest, FirstCallNamesTheMissingFunction) {
    try {
        DLLControl::StopPlay();
        ADD_FAILURE() << "StopPlay was called";
    } catch (const Failure& failure) {
        expectNamesStopPlay(failure.what());
    }
}

using MissingFunctionDeathTest = MissingFunctionTest;

TEST_F(MissingFunctionDeathTest, DefaultStopsTheProgramWithTheMessage) {
    DLLControl::SetFailureHandler(nullptr);
    EXPECT_EXIT(
        DLLControl::CheckUnboundFunctions(), testing::ExitedWithCode(1),
        "cannot find the function StopPlay \\(_Z8StopPlayv\\) in the engine library libOrolib.so: "
        ".*undefined symbol");
}

}  // namespace
