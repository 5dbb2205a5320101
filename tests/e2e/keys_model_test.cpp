// The harness's own prediction of the map's keys, and its reading of a
// melody whose repeated notes are heard as held ones.
#include <gtest/gtest.h>

#include "tests/e2e/held_notes.h"
#include "tests/e2e/key_views.h"
#include "tests/e2e/scenario.h"

namespace e2e {
namespace {

TEST(KeyViews, CellEdgesAreThirdsOfTheMapPixels) {
    EXPECT_EQ(cellEdges(345), (std::vector<int>{0, 115, 230, 345}));
    EXPECT_EQ(cellEdges(441), (std::vector<int>{0, 147, 294, 441}));
    EXPECT_EQ(cellEdges(100), (std::vector<int>{0, 33, 67, 100}));
}

TEST(KeyViews, DigitsAreLaidOutAsOnAKeypad) {
    struct Case {
        int digit, column, row;
    };
    for (const Case& c : {Case{7, 0, 0},
                          {8, 1, 0},
                          {9, 2, 0},
                          {4, 0, 1},
                          {5, 1, 1},
                          {6, 2, 1},
                          {1, 0, 2},
                          {2, 1, 2},
                          {3, 2, 2}}) {
        const std::optional<Cell> cell = cellOfDigit(c.digit);
        ASSERT_TRUE(cell) << c.digit;
        EXPECT_EQ(cell->column, c.column) << c.digit;
        EXPECT_EQ(cell->row, c.row) << c.digit;
    }
    EXPECT_FALSE(cellOfDigit(0));
    EXPECT_FALSE(cellOfDigit(10));
}

TEST(KeyViews, ZoomIsTheDragOverTheCell) {
    KeyViews keys;
    ASSERT_EQ(keys.press("5"), KeyViews::Change::Chosen);
    const View expected = viewAfterDrag(View{}, MapSize{}, 115, 147, 230, 294);
    EXPECT_DOUBLE_EQ(keys.view().xBegin, expected.xBegin);
    EXPECT_DOUBLE_EQ(keys.view().yEnd, expected.yEnd);
    EXPECT_NEAR(keys.view().xBegin, 453.333, 1e-3);
    EXPECT_NEAR(keys.view().yBegin, 586.667, 1e-3);
    EXPECT_NEAR(keys.view().xEnd, 906.667, 1e-3);
    EXPECT_NEAR(keys.view().yEnd, 1173.333, 1e-3);
    // Nested: a ninth of the grid across.
    ASSERT_EQ(keys.press("7"), KeyViews::Change::Chosen);
    EXPECT_NEAR(keys.view().xEnd - keys.view().xBegin, 1360.0 / 9, 1e-9);
    EXPECT_NEAR(keys.view().xBegin, 453.333, 1e-3);
}

TEST(KeyViews, BackspaceWalksBackThenResets) {
    KeyViews keys;
    EXPECT_EQ(keys.press("BackSpace"), KeyViews::Change::None);
    keys.press("3");
    const View first = keys.view();
    keys.press("shift+Left");
    EXPECT_EQ(keys.press("BackSpace"), KeyViews::Change::Chosen);
    EXPECT_DOUBLE_EQ(keys.view().xBegin, first.xBegin);
    EXPECT_EQ(keys.press("BackSpace"), KeyViews::Change::Reset);
    EXPECT_DOUBLE_EQ(keys.view().xEnd, orolune::grid::kColumns);
    keys.press("9");
    EXPECT_EQ(keys.press("0"), KeyViews::Change::Reset);
    EXPECT_EQ(keys.press("BackSpace"), KeyViews::Change::None);
}

TEST(KeyViews, PanMovesAThirdAndStopsAtTheEdge) {
    KeyViews keys;
    for (const char* key : {"shift+Left", "shift+Right", "shift+Up", "shift+Down"})
        EXPECT_EQ(keys.press(key), KeyViews::Change::None) << "whole grid, " << key;
    keys.press("5");
    ASSERT_EQ(keys.press("shift+Right"), KeyViews::Change::Chosen);
    EXPECT_NEAR(keys.view().xBegin, 453.333 + 151.111, 1e-3);
    EXPECT_NEAR(keys.view().yBegin, 586.667, 1e-3);
    ASSERT_EQ(keys.press("shift+Down"), KeyViews::Change::Chosen);
    EXPECT_NEAR(keys.view().yBegin, 586.667 + 195.556, 1e-3);
    // The north-east cell touches the grid's top and right edges.
    KeyViews corner;
    corner.press("9");
    EXPECT_EQ(corner.press("shift+Right"), KeyViews::Change::None);
    EXPECT_EQ(corner.press("shift+Up"), KeyViews::Change::None);
    // A nested cell on the east edge stays there.
    corner.press("6");
    EXPECT_DOUBLE_EQ(corner.view().xEnd, orolune::grid::kColumns);
    EXPECT_EQ(corner.press("shift+Right"), KeyViews::Change::None);
    EXPECT_EQ(corner.press("shift+Left"), KeyViews::Change::Chosen);
}

Melody melodyOfNames(std::initializer_list<int> notes) {
    Melody m{};
    std::copy(notes.begin(), notes.end(), m.begin());
    return m;
}

// D6 D6 D6 A5 A5 B5 B5 F5 F5 A5 A5 A5 E5 E5 F5 F5
const Melody kRegion =
    melodyOfNames({86, 86, 86, 81, 81, 83, 83, 77, 77, 81, 81, 81, 76, 76, 77, 77});

TEST(HeldNotes, EqualNeighboursJoinInLoopOrder) {
    const std::vector<HeldNote> held = heldNotes(kRegion, 1, 16);
    ASSERT_EQ(held.size(), 8u);
    EXPECT_EQ(held[0].note, 86);
    EXPECT_EQ(held[0].count, 2);  // from entry 1
    EXPECT_EQ(held[4].count, 3);
    EXPECT_EQ(held[7].note, 86);  // entry 0 after the loop's end
    EXPECT_EQ(held[7].count, 1);
}

// Runs as the tracker hears the melody played from `entry` for `notes`
// notes on time, starting at second 1.
std::vector<NoteRun> played(const Melody& melody, int entry, int notes) {
    std::vector<NoteRun> runs{{0, 1, kSilence, 0}};
    double t = 1;
    for (const HeldNote& h : heldNotes(melody, entry, notes)) {
        runs.push_back({t, 0.2 * h.count, h.note, 0});
        t += 0.2 * h.count;
    }
    runs.push_back({t, 1, kSilence, 0});
    return runs;
}

TEST(HeldNotes, FollowsAMelodyPlayedOnTime) {
    const HeldChain chain =
        longestHeldChain(bridgeGaps(played(kRegion, 1, 40)), kRegion, 1, 0.9, 1.1);
    EXPECT_EQ(chain.entries, 40 - 2);  // the last held note, two notes, not counted
    EXPECT_EQ(chain.lost, 0);
    // Heard from silence, the first held note is whole: the same runs are
    // not the melody from its first note, which holds D6 three notes long.
    HeldRules fromSilence;
    fromSilence.firstWhole = true;
    EXPECT_LT(followHeld(bridgeGaps(played(kRegion, 1, 40)), 1, kRegion, 0, fromSilence).entries,
              16);
    // Entries 0 to 39: the last held note is F5 cut to one note.
    EXPECT_EQ(followHeld(bridgeGaps(played(kRegion, 0, 40)), 1, kRegion, 0, fromSilence).entries,
              40 - 1);
}

TEST(HeldNotes, AHeldNoteOfTheWrongLengthEndsTheChain) {
    std::vector<NoteRun> runs = played(kRegion, 1, 40);
    runs[3].duration += 0.2;  // B5 three notes long
    for (std::size_t i = 4; i < runs.size(); ++i)
        runs[i].start += 0.2;
    EXPECT_LT(followHeld(bridgeGaps(runs), 1, kRegion, 1).entries, 16);
}

TEST(HeldNotes, DropoutsAreBridgedAndLostNotesLimited) {
    std::vector<NoteRun> runs = played(kRegion, 1, 40);
    // A dropout inside a held note, and a fragment between two.
    runs.insert(runs.begin() + 3, {runs[2].start + 0.2, 0.05, 60, 0});
    EXPECT_GE(followHeld(bridgeGaps(runs), 1, kRegion, 1).entries, 30);
    // The held D6 heard an octave up for a moment inside it.
    std::vector<NoteRun> octave = played(kRegion, 1, 40);
    const NoteRun d6 = octave[1];
    octave[1].duration = 0.1;
    octave.insert(octave.begin() + 2, {d6.start + 0.1, 0.1, 98, 0});
    octave.insert(octave.begin() + 3, {d6.start + 0.2, d6.duration - 0.2, 86, 0});
    EXPECT_GE(followHeld(bridgeGaps(octave), 1, kRegion, 1).entries, 30);

    std::vector<NoteRun> lost = played(kRegion, 1, 40);
    // The E5 at entries 12 and 13 replaced by a dropout: heard once, tolerated.
    lost[6] = {lost[6].start, lost[6].duration, kSilence, 0};
    const HeldChain once = followHeld(bridgeGaps(lost), 1, kRegion, 1);
    EXPECT_GE(once.entries, 30);
    EXPECT_EQ(once.lost, 1);
    // Every held note from there lost: the chain ends.
    for (std::size_t i = 6; i + 1 < lost.size(); i += 2)
        lost[i] = {lost[i].start, lost[i].duration, kSilence, 0};
    EXPECT_LT(followHeld(bridgeGaps(lost), 1, kRegion, 1).entries, 16);
}

TEST(KeyScenario, MelodiesOfTheKeysRunAreHeardAndDistinct) {
    // The run's keys lead to melodies that the tracker can hear, that differ
    // from each other and from the start-up scale, so that a key that went
    // astray is heard.
    KeyViews keys;
    std::vector<Melody> melodies{toMelody(kStartupDegrees)};
    for (const char* key : {"5", "8", "shift+Right"}) {
        keys.press(key);
        melodies.push_back(toMelody(
            melodyDegrees(diagonalProfile(CraftedTerrain{}, keys.view(), MapSize{}), MapSize{})));
        for (int note : melodies.back()) {
            EXPECT_GE(note, TrackerSettings{}.lowestNote) << key;
            EXPECT_LE(note, TrackerSettings{}.highestNote) << key;
        }
    }
    for (std::size_t a = 0; a < melodies.size(); ++a)
        for (std::size_t b = a + 1; b < melodies.size(); ++b)
            EXPECT_NE(melodies[a], melodies[b]) << a << " " << b;
}

}  // namespace
}  // namespace e2e
