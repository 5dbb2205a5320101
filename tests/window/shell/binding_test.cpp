// What crosses from the window's binding to the engine: values widened with
// their sign, the file name as text, row before column, the altitude back.
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/shell/dll_control.h"

namespace {

// Each test starts from an empty call record and a null altitude rule, so counts such as a single
// recorded call hold whatever ran before; without the reset a rule like noData set by an earlier
// test would carry over.
class BindingTest : public testing::Test {
protected:
    void SetUp() override {
        engine_double::clearCalls();
        engine_double::setAltitudeRule(nullptr);
    }
};

using Degrees = std::array<int16_t, 16>;

// Parameterised over whole 16-degree arrays; each array in the instantiation below runs
// DegreesArriveWithTheirValueKept once.
class SetNotesTest : public BindingTest, public testing::WithParamInterface<Degrees> {};

// Each 16-bit degree arrives as the same value in the engine's int.
TEST_P(SetNotesTest, DegreesArriveWithTheirValueKept) {
    const Degrees degrees = GetParam();
    DLLControl::SetNotes(degrees);
    const auto calls = engine_double::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "SetNotes");
    ASSERT_EQ(calls[0].arguments.size(), 16u);
    // The recorded arguments are doubles, so a degree of -32768 must arrive as -32768 and not as
    // 32768, which a widening that dropped the sign would give.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(calls[0].arguments[i], degrees[i]) << "degree " << i;
}

// The three arrays cover the plain degrees 0 to 7 twice, mixed values around the sign and byte
// edges, and both int16_t extremes.
INSTANTIATE_TEST_SUITE_P(Values, SetNotesTest,
                         testing::Values(Degrees{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7},
                                         Degrees{-1, -32768, 32767, -2, 8, 9, -16, -31992, 0, 1, -1,
                                                 255, 256, -256, 120, -423},
                                         Degrees{-32768, -32768, -32768, -32768, -32768, -32768,
                                                 -32768, -32768, 32767, 32767, 32767, 32767, 32767,
                                                 32767, 32767, 32767}));

// The same call made with a plain int16_t[16] rather than a std::array, so SetNotes must take
// both.
TEST_F(BindingTest, SetNotesFromAPlainArray) {
    const int16_t degrees[16] = {-1, -32768, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    DLLControl::SetNotes(degrees);
    const auto calls = engine_double::callsOf("SetNotes");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[0], -1);
    EXPECT_EQ(calls[0].arguments[1], -32768);
    EXPECT_EQ(calls[0].arguments[15], 15);
}

class ProgramChangeTest : public BindingTest, public testing::WithParamInterface<int16_t> {};

TEST_P(ProgramChangeTest, ProgramArrivesWithItsValueKept) {
    DLLControl::ProgramChange(GetParam());
    const auto calls = engine_double::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "ProgramChange");
    ASSERT_EQ(calls[0].arguments.size(), 1u);
    EXPECT_EQ(calls[0].arguments[0], GetParam());
}

// Includes -1 and both int16_t extremes, each of which must come back unchanged through the single
// argument.
INSTANTIATE_TEST_SUITE_P(Values, ProgramChangeTest,
                         testing::Values(int16_t{0}, int16_t{48}, int16_t{127}, int16_t{-1},
                                         int16_t{-32768}, int16_t{32767}));

class OpenDataFileTest : public BindingTest, public testing::WithParamInterface<std::string> {};

TEST_P(OpenDataFileTest, FileNameArrivesAsText) {
    DLLControl::OpenDataFile(GetParam());
    const auto calls = engine_double::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "OpenDataFile");
    EXPECT_EQ(calls[0].text, GetParam());
}

// The names cover the empty string, a path with a slash and a space, and a 300-character name.
INSTANTIATE_TEST_SUITE_P(Names, OpenDataFileTest,
                         testing::Values(std::string("out.dat"), std::string(""),
                                         std::string("folder/with space/grid.dat"),
                                         std::string(300, 'x')),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names are built from the index (name0 to name3), since the
                             // file names themselves hold characters a test name cannot.
                             return "name" + std::to_string(info.index);
                         });

// Encodes argument order in the answer: (12, 34) gives 120034, while swapped arguments would give
// 340012.
double rowThenColumn(double row, double column) { return row * 10000 + column; }
// Answers -1 for every point, so the test can see a negative altitude handed back unchanged.
double noData(double, double) { return -1; }

TEST_F(BindingTest, AltitudeLookupPassesRowThenColumnAndReturnsTheAnswer) {
    engine_double::setAltitudeRule(rowThenColumn);
    EXPECT_EQ(DLLControl::PointGetAltitude(12, 34), 120034);
    EXPECT_EQ(DLLControl::PointGetAltitude(1760, 1360), 17601360);
    engine_double::setAltitudeRule(noData);
    EXPECT_EQ(DLLControl::PointGetAltitude(-5, 2), -1);
    const auto calls = engine_double::callsOf("PointGetAltitude");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].arguments, (std::vector<double>{12, 34}));
    EXPECT_EQ(calls[1].arguments, (std::vector<double>{1760, 1360}));
    EXPECT_EQ(calls[2].arguments, (std::vector<double>{-5, 2}));
}

// Calls without arguments are recorded once each and in order, so the repeated StopPlay appears
// twice.
TEST_F(BindingTest, FunctionsWithoutArgumentsReachTheEngineOncePerCall) {
    DLLControl::StartPlay();
    DLLControl::StopPlay();
    DLLControl::CloseDataFile();
    DLLControl::StopPlay();
    std::vector<std::string> names;
    for (const auto& call : engine_double::calls()) {
        names.push_back(call.name);
        EXPECT_TRUE(call.arguments.empty());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"StartPlay", "StopPlay", "CloseDataFile", "StopPlay"}));
}

// The handler both records a failure and throws, so any message from CheckUnboundFunctions fails
// the test and is also caught by EXPECT_NO_THROW; clearing the handler afterwards keeps it out of
// later tests.
TEST_F(BindingTest, CompleteEngineHasEveryFunction) {
    DLLControl::SetFailureHandler([](const std::string& message) {
        ADD_FAILURE() << message;
        throw 0;
    });
    EXPECT_NO_THROW(DLLControl::CheckUnboundFunctions());
    DLLControl::SetFailureHandler(nullptr);
}

}  // namespace
