// The list box raises its click for every change of the selected entry, and
// at once when its index is set.
#include "window/toolkit/list_box.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Holds ten entries that are not in alphabetical order and records the index that each click
// handler call saw.
class ListBoxTest : public testing::Test {
protected:
    void SetUp() override {
        parent.resize(300, 300);
        list = new toolkit::ListBox(&parent);
        list->place(0, 0, 3000, 1500);  // 200 x 100 pixels
        // Because zebra comes before apple, a list that sorted its entries would fail the order
        // checks below.
        for (const char* text :
             {"zebra", "apple", "mango", "kiwi", "fig", "lime", "pear", "plum", "date", "yuzu"})
            list->addEntry(QString::fromLatin1(text));
        // The handler reads listIndex at the moment it is called, so each recorded value shows the
        // selection as the handler saw it.
        list->onClick = [this] { clicks.push_back(list->listIndex()); };
    }

    void show() {
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    void clickEntry(int index, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        list->scrollToItem(list->item(index));
        const QPoint centre = list->visualItemRect(list->item(index)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, centre);
    }

    QWidget parent;
    toolkit::ListBox* list = nullptr;
    std::vector<int> clicks;  // the selected index each click saw
};

TEST_F(ListBoxTest, EntriesKeepTheirOrderAndNoneIsSelected) {
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(0)->text(), "zebra");
    EXPECT_EQ(list->item(1)->text(), "apple");
    // An index of -1 means that no entry is selected, which is the state after adding entries.
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListBoxTest, SettingTheIndexRaisesTheClickBeforeReturning) {
    list->setListIndex(7);
    ASSERT_EQ(clicks, std::vector<int>{7});  // the handler already saw index 7
    EXPECT_EQ(list->listIndex(), 7);
    EXPECT_TRUE(list->item(7)->isSelected());
    list->setListIndex(7);  // set again: clicked again
    EXPECT_EQ(clicks, (std::vector<int>{7, 7}));
    list->setListIndex(2);
    EXPECT_EQ(clicks, (std::vector<int>{7, 7, 2}));
    EXPECT_FALSE(list->item(7)->isSelected());
}

// Setting index 9 scrolls the list, so the last entry's rectangle lies within the viewport.
TEST_F(ListBoxTest, SettingTheIndexShowsTheEntry) {
    show();
    list->setListIndex(9);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(9))));
}

// Setting -1 clears the selection and still raises a click, which sees -1.
TEST_F(ListBoxTest, MinusOneSelectsNothing) {
    list->setListIndex(3);
    list->setListIndex(-1);
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(clicks, (std::vector<int>{3, -1}));
}

TEST_F(ListBoxTest, MouseClickOnAnEntryClicksOnce) {
    show();
    list->setListIndex(0);
    clicks.clear();
    clickEntry(4);
    EXPECT_EQ(clicks, std::vector<int>{4});
    clickEntry(4);  // no change of selection, no click
    EXPECT_EQ(clicks, std::vector<int>{4});
}

// Control-clicking the entry that is already selected leaves it selected, and no click is raised.
TEST_F(ListBoxTest, ControlClickKeepsTheEntrySelected) {
    show();
    list->setListIndex(4);
    clicks.clear();
    clickEntry(4, Qt::ControlModifier);
    EXPECT_EQ(list->listIndex(), 4);
    EXPECT_TRUE(clicks.empty());
}

// Starting from 5, Down gives 6, Down gives 7 and Up gives 6 again, and each move raises one
// click.
TEST_F(ListBoxTest, ArrowKeysClickForEveryEntryThatBecomesSelected) {
    show();
    list->setListIndex(5);
    list->setFocus();
    clicks.clear();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(clicks, (std::vector<int>{6, 7, 6}));
    EXPECT_EQ(list->listIndex(), 6);
}

// Focus arriving at a list without a selection does not choose an entry.
TEST_F(ListBoxTest, FocusAloneDoesNotClick) {
    show();
    parent.activateWindow();
    list->setFocus();
    // The short wait lets pending focus events be processed before the checks.
    QTest::qWait(10);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list->listIndex(), -1);
}

}  // namespace
