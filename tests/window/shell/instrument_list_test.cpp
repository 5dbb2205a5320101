// The instrument list: 128 General MIDI names in program order, entry 48
// selected at start-up, and one program change per selected entry.
#include <set>
#include <string>

#include "tests/window/shell/started_window.h"
#include "window/toolkit/list_box.h"

namespace {

struct Entry {
    int index;
    const char* name;
};

class InstrumentListTest : public StartedWindowTest {
protected:
    // Returns the argument of each call the engine double recorded, in call order. Any recorded
    // call that is not a ProgramChange fails the test, and calls without exactly one argument add
    // nothing. For example, after a click on entry 5 it returns {5}.
    std::vector<double> programChanges() {
        std::vector<double> programs;
        for (const auto& call : engine_double::calls()) {
            EXPECT_EQ(call.name, "ProgramChange");
            if (call.arguments.size() == 1)
                programs.push_back(call.arguments[0]);
        }
        return programs;
    }

    // Scrolls the entry into view first, so that its visual rectangle lies inside the viewport and
    // the click lands on it even for far entries such as 127.
    void clickEntry(int index) {
        window->ToneList->scrollToItem(window->ToneList->item(index));
        const QPoint centre =
            window->ToneList->visualItemRect(window->ToneList->item(index)).center();
        QTest::mouseClick(window->ToneList->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
};

// Ten fixed positions cover both ends, the start-up entry 48 and the runs 82 to 87, whose names
// end short.
TEST_F(InstrumentListTest, HoldsTheInstrumentsInProgramOrder) {
    ASSERT_EQ(window->ToneList->count(), 128);
    // Spellings that must stay as the list has them.
    for (const Entry entry :
         {Entry{0, "Acoustic Grand Piano"}, Entry{15, "Santur"}, Entry{33, "Fingerd Electric Bass"},
          Entry{48, "Ensamble Strings"}, Entry{82, "Synth Calliop"}, Entry{83, "Chiffer lead"},
          Entry{86, "Fifth Saw Wav"}, Entry{87, "Bass and Lea"}, Entry{117, "Melodic Tom Tom"},
          Entry{127, "Gunshot"}})
        EXPECT_EQ(window->ToneList->item(entry.index)->text().toStdString(), entry.name)
            << entry.index;
    // Each text goes into a set, so a size of 128 shows that no two of the 128 entries share a
    // name.
    std::set<QString> distinct;
    for (int i = 0; i < window->ToneList->count(); ++i)
        distinct.insert(window->ToneList->item(i)->text());
    EXPECT_EQ(distinct.size(), 128u);
}

TEST_F(InstrumentListTest, EnsambleStringsIsSelectedAtStartUp) {
    EXPECT_EQ(window->ToneList->listIndex(), 48);
    EXPECT_EQ(window->ToneList->selectedItems().size(), 1);
    EXPECT_EQ(window->ToneList->currentItem()->text(), "Ensamble Strings");
}

// Runs the same click test once for each entry index in the instantiation below.
class InstrumentClickTest : public InstrumentListTest, public testing::WithParamInterface<int> {};

TEST_P(InstrumentClickTest, MouseClickSendsThatProgramOnce) {
    show();
    clickEntry(GetParam());
    // The result holds exactly one element, so a second program change from the same click would
    // fail here.
    EXPECT_EQ(programChanges(), std::vector<double>{static_cast<double>(GetParam())});
    EXPECT_EQ(window->toneIndex, 48);  // the click does not change the start-up choice
}

// The values 47 and 49 lie on either side of the start-up entry 48, and 0 and 127 are the two
// ends. None of them is 48, so each click changes the selection.
INSTANTIATE_TEST_SUITE_P(Entries, InstrumentClickTest, testing::Values(0, 5, 47, 49, 127));

// Down moves from 48 to 49, then two Ups give 48 and 47. The recorded calls accumulate, so the
// second check repeats the 49 seen by the first.
TEST_F(InstrumentListTest, EachArrowKeySendsTheNewProgramOnce) {
    show();
    window->ToneList->setFocus();
    QTest::keyClick(window->ToneList, Qt::Key_Down);
    EXPECT_EQ(programChanges(), std::vector<double>{49});
    QTest::keyClick(window->ToneList, Qt::Key_Up);
    QTest::keyClick(window->ToneList, Qt::Key_Up);
    EXPECT_EQ(programChanges(), (std::vector<double>{49, 48, 47}));
}

// The window is never shown here, yet each setListIndex still sends its program, in the order the
// calls were made.
TEST_F(InstrumentListTest, SettingTheIndexSendsThatProgram) {
    window->ToneList->setListIndex(127);
    window->ToneList->setListIndex(0);
    EXPECT_EQ(programChanges(), (std::vector<double>{127, 0}));
}

}  // namespace
