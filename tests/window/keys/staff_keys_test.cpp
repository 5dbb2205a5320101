// The staff from the keyboard: the note cursor and the pause.
#include "window/keys/staff_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "tests/window/keys/keyboard_window_fixture.h"
#include "window/keys/keyboard_marks.h"
#include "window/keys/window_keyboard.h"
#include "window/toolkit/outline_overlay.h"
#include "window/toolkit/picture_box.h"

namespace {

std::vector<std::string> callNames(const std::vector<engine_double::Call>& calls) {
    std::vector<std::string> names;
    for (const auto& call : calls)
        names.push_back(call.name);
    return names;
}

// The names of the calls that are not map or profile lookups.
std::vector<std::string> playerCalls() {
    std::vector<std::string> names;
    for (const auto& call : engine_double::calls())
        if (call.name != "PointGetAltitude")
            names.push_back(call.name);
    return names;
}

using StaffKeysTest = KeyboardWindowTest;

TEST_F(StaffKeysTest, CursorKeysMoveOverTheSixteenNotes) {
    tabToStaff();
    StaffKeys& staff = window->parts.keyboard->staff();
    EXPECT_EQ(staff.note(), 0);
    const struct {
        int key;
        int note;
    } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2},  {Qt::Key_Right, 3}, {Qt::Key_Left, 2},
                 {Qt::Key_End, 15},  {Qt::Key_Right, 15}, {Qt::Key_Home, 0},  {Qt::Key_Left, 0}};
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(staff.note(), step.note) << "after key " << step.key;
    }
    EXPECT_TRUE(engineCalls().empty()) << "moving the cursor asks nothing of the engine";
}

// The cursor's square lies around the head of its note.
TEST_F(StaffKeysTest, CursorSurroundsItsNoteHead) {
    tabToStaff();
    const KeyboardMarks& marks = window->parts.keyboard->marks();
    ASSERT_TRUE(marks.staffNote().isVisible());
    // Start-up scale: head 0 is degree 0 at twips (288, 1050), pixel (19, 70).
    EXPECT_EQ(marks.staffNote().geometry().center(), QPoint(19, 70));
    press(Qt::Key_End);
    // Head 15 is degree 7 at twips (4600, 525), pixel (306, 35).
    EXPECT_EQ(marks.staffNote().geometry().center(), QPoint(306, 35));
    EXPECT_EQ(marks.staffNote().parentWidget(), window->Staff);
}

TEST_F(StaffKeysTest, SpacePausesAndResumes) {
    tabToStaff();
    PlayPause& play = window->parts.keyboard->staff().play();
    std::vector<PlayState> told;
    QObject::connect(&play, &PlayPause::changed,
                     [&told](PlayState state) { told.push_back(state); });

    press(Qt::Key_Space);
    EXPECT_EQ(callNames(engineCalls()), std::vector<std::string>{"StopPlay"});
    EXPECT_EQ(play.state(), PlayState::Paused);
    forgetCalls();

    // The same melody set again puts the loop back on its first note, so the
    // player starts over rather than go on from where it stopped.
    press(Qt::Key_Space);
    EXPECT_EQ(callNames(engineCalls()), (std::vector<std::string>{"SetNotes", "StartPlay"}));
    const auto sent = engine_double::callsOf("SetNotes");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].arguments,
              std::vector<double>(window->noteDegree.begin(), window->noteDegree.end()));
    EXPECT_EQ(play.state(), PlayState::Playing);
    EXPECT_EQ(told, (std::vector<PlayState>{PlayState::Paused, PlayState::Playing}));
}

// A held Space does not pause and play by turns.
TEST_F(StaffKeysTest, RepeatedSpaceIsIgnored) {
    tabToStaff();
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(window->Staff, &repeated);
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_EQ(window->parts.keyboard->staff().play().state(), PlayState::Playing);
}

// A pause lasts until the next change of view, which plays again after its
// melody is set: by key, by mouse, by the reset, by a pan, by going back.
enum class Change { Zoom, MouseDrag, ResetButton, Pan, Back };

class PauseEndsWithTheNextView : public KeyboardWindowTest,
                                 public testing::WithParamInterface<Change> {
protected:
    void pause() {
        tabToStaff();
        press(Qt::Key_Space);
        ASSERT_EQ(window->parts.keyboard->staff().play().state(), PlayState::Paused);
        forgetCalls();
    }
};

TEST_P(PauseEndsWithTheNextView, ByEachKindOfChange) {
    const std::vector<std::string> chosen = {"SetNotes", "StartPlay"};
    switch (GetParam()) {
    case Change::Zoom:
        pause();
        tabToMap();
        press(Qt::Key_5);
        EXPECT_EQ(playerCalls(), chosen);
        break;
    case Change::MouseDrag:
        pause();
        mouseDragOverCell(7);
        EXPECT_EQ(playerCalls(), chosen);
        break;
    case Change::ResetButton:  // the melody stays, and plays
        pause();
        clickResize();
        EXPECT_EQ(playerCalls(), std::vector<std::string>{"StartPlay"});
        break;
    case Change::Pan:
        tabToMap();
        press(Qt::Key_7);
        pause();
        tabToMap();
        press(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(playerCalls(), chosen);
        break;
    case Change::Back:
        tabToMap();
        press(Qt::Key_7);
        press(Qt::Key_3);
        pause();
        tabToMap();
        press(Qt::Key_Backspace);
        EXPECT_EQ(playerCalls(), chosen);
        break;
    }
    EXPECT_EQ(window->parts.keyboard->staff().play().state(), PlayState::Playing);
}
INSTANTIATE_TEST_SUITE_P(Changes, PauseEndsWithTheNextView,
                         testing::Values(Change::Zoom, Change::MouseDrag, Change::ResetButton,
                                         Change::Pan, Change::Back));

// Space on the map is not the map's key: the melody plays on.
TEST_F(StaffKeysTest, SpaceOnTheMapDoesNotPause) {
    tabToMap();
    press(Qt::Key_Space);
    EXPECT_TRUE(playerCalls().empty());
    EXPECT_EQ(window->parts.keyboard->staff().play().state(), PlayState::Playing);
}

}  // namespace
