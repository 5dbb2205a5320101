/*
 * Unit tests for three helpers from the player header, each driven by a table of values.
 * degreeToNote turns a scale degree into a note number. noteIndex keeps any 32-bit counter within
 * sixteen melody entries. nextNoteEnd places a note's end on a 200 ms grid.
 */
#include <chrono>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

#include "engine/player.h"

namespace {

struct DegreeCase {
    std::int32_t degree;
    std::int16_t note;
};

class DegreeToNoteTest : public ::testing::TestWithParam<DegreeCase> {};

// Degrees 0 to 8 give 72, 74, 76, 77, 79, 81, 83, 84 and 86. Every other value, negatives and both
// 32-bit extremes included, gives 120.
TEST_P(DegreeToNoteTest, MapsTheScaleAndEverythingElseTo120) {
    EXPECT_EQ(degreeToNote(GetParam().degree), GetParam().note) << "degree " << GetParam().degree;
}

INSTANTIATE_TEST_SUITE_P(Degrees, DegreeToNoteTest,
                         ::testing::Values(DegreeCase{0, 72}, DegreeCase{1, 74}, DegreeCase{2, 76},
                                           DegreeCase{3, 77}, DegreeCase{4, 79}, DegreeCase{5, 81},
                                           DegreeCase{6, 83}, DegreeCase{7, 84}, DegreeCase{8, 86},
                                           DegreeCase{9, 120}, DegreeCase{-1, 120},
                                           DegreeCase{-16, 120}, DegreeCase{INT_MAX, 120},
                                           DegreeCase{INT_MIN, 120}));

struct IndexCase {
    std::int32_t count;
    unsigned index;
};

class NoteIndexTest : public ::testing::TestWithParam<IndexCase> {};

// The expected indices are the counter's low four bits in two's complement: 33 gives 1, -1 gives
// 15, -17 gives 15 and INT_MIN gives 0.
TEST_P(NoteIndexTest, StaysWithinTheSixteenEntries) {
    EXPECT_EQ(noteIndex(GetParam().count), GetParam().index) << "count " << GetParam().count;
}

// Past the largest count the counter wraps to the smallest; the entries carry
// on 15 -> 0 without a jump.
INSTANTIATE_TEST_SUITE_P(Counts, NoteIndexTest,
                         ::testing::Values(IndexCase{0, 0}, IndexCase{1, 1}, IndexCase{15, 15},
                                           IndexCase{16, 0}, IndexCase{33, 1},
                                           IndexCase{INT_MAX, 15}, IndexCase{INT_MIN, 0},
                                           IndexCase{INT_MIN + 1, 1}, IndexCase{-1, 15},
                                           IndexCase{-16, 0}, IndexCase{-17, 15}));

}  // namespace

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Times are offsets from the previous note's end, in milliseconds.
struct PacingCase {
    const char* what;
    int nowAfterPreviousEndMs;  // when the new note starts, from the previous note's end
    int expectedEndAfterPreviousEndMs;
};

class NoteEndTest : public ::testing::TestWithParam<PacingCase> {};

// Notes stay on a 200 ms grid, so small lateness is absorbed instead of
// adding up; a long hold-up starts a new grid rather than rushing.
TEST_P(NoteEndTest, KeepsTheGridUnlessTheNoteWouldBeCutShort) {
    // Ten seconds past the clock's epoch is an arbitrary fixed start; only the difference end −
    // previousEnd is checked.
    const Clock::time_point previousEnd{milliseconds(10'000)};
    const auto end =
        nextNoteEnd(previousEnd, previousEnd + milliseconds(GetParam().nowAfterPreviousEndMs));
    EXPECT_EQ(end - previousEnd, milliseconds(GetParam().expectedEndAfterPreviousEndMs))
        << GetParam().what;
}

// Up to 100 ms late, the end stays previousEnd + 200. From 101 ms on, it becomes now + 200, so 101
// gives 301 and 1000 gives 1200.
INSTANTIATE_TEST_SUITE_P(Pacing, NoteEndTest,
                         ::testing::Values(PacingCase{"on time", 0, 200},
                                           PacingCase{"slightly late", 3, 200},
                                           PacingCase{"late by just under half a note", 100, 200},
                                           PacingCase{"late by more than half a note", 101, 301},
                                           PacingCase{"held up for a second", 1000, 1200}));

}  // namespace
