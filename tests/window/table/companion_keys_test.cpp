// The keys and menu entries that open the profile table and the key list,
// the map's keyboard menu, and the main window's own texts, which stay as
// they are in every language.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "melody/instruments.h"
#include "tests/window/table/table_window_fixture.h"
#include "window/shell/window_language.h"
#include "window/table/companion_windows.h"
#include "window/table/key_list_window.h"
#include "window/table/map_menu.h"
#include "window/table/profile_table_window.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/label.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"

namespace {

// Separators show as "-", so the expected lists show where a separator sits.
QStringList entryTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// A companion that has not been made yet counts as not shown.
bool isShown(QWidget* companion) { return companion != nullptr && companion->isVisible(); }

// Ctrl+T and F1 work wherever the focus is in the window.
TEST_F(TableWindowTest, CtrlTAndF1OpenTheirWindowsFromEveryControl) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{window->Cross, window->Map, window->Quit, window->Staff,
                                         window->ToneList, window->Resize}) {
        // The companion opened in the previous round may hold the activation, so the main window
        // is made active again before each focus.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        press(Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(isShown(table())) << control->metaObject()->className();

        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        control->setFocus(Qt::TabFocusReason);
        press(Qt::Key_F1);
        EXPECT_TRUE(isShown(window->parts.companions->keyList()));
        // Both companions are closed after each round, so the next round's check needs a fresh
        // opening and cannot pass on a window left open.
        if (table())
            table()->close();
        if (window->parts.companions->keyList())
            window->parts.companions->keyList()->close();
    }
}

TEST_F(TableWindowTest, TheKeyListNamesEveryKeyOfTheWindow) {
    press(Qt::Key_F1);
    KeyListWindow* keys = window->parts.companions->keyList();
    ASSERT_TRUE(isShown(keys));
    QStringList listed;
    for (int r = 0; r < keys->table().rowCount(); ++r)
        listed << keys->table().item(r, 1)->text();
    for (const char* key :
         {"Tab, Shift+Tab", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+O", "Ctrl+T", "F1", "Arrows",
          "1–9 (main row)", "Enter", "Shift+Arrows", "Backspace", "0, Home", "Menu, Shift+F10", "A",
          "Left, Right, Home, End", "Space", "Menu"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(key))) << key;
    for (int r = 0; r < keys->table().rowCount(); ++r)
        EXPECT_FALSE(keys->table().item(r, 2)->text().isEmpty()) << "row " << r;
}

// The map's menu opens on the menu key and on Shift+F10 while the map has
// the focus, never on a mouse button, which selects.
TEST_F(TableWindowTest, TheMapMenuOpensFromTheKeyboardOnly) {
    MapMenu& menu = window->parts.companions->mapMenu();
    int opened = 0;
    QStringList shown;
    // Replacing popUp records the menu instead of showing it, so the press returns without a
    // popup's own event loop.
    menu.popUp = [&](QMenu& popped, const QPoint&) {
        ++opened;
        shown = entryTexts(popped);
    };
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    for (const Case c :
         {Case{Qt::Key_Menu, Qt::NoModifier, true}, Case{Qt::Key_F10, Qt::ShiftModifier, true},
          Case{Qt::Key_F10, Qt::NoModifier, false},
          Case{Qt::Key_Menu, Qt::ControlModifier, false}}) {
        // Each case starts with the map focused and the count at 0, so a case is judged only by
        // its own press.
        focusMap();
        opened = 0;
        press(c.key, c.modifiers);
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.key;
    }
    // This holds the entries of the last menu opened. The text after the tab is the entry's
    // shortcut.
    EXPECT_EQ(shown, QStringList({"Profile table…", "Keys…", "Open route…", "Absolute pitch\tA"}));

    opened = 0;
    focusMap();
    const QPoint inMap = window->Map->mapTo(window.get(), QPoint(100, 100));
    // The click goes to the window handle, so the point inside the map is first mapped to window
    // coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, inMap);
    EXPECT_EQ(opened, 0);
}

// Another part's entry joins the map's menu, and choosing the table's entry
// opens the table.
TEST_F(TableWindowTest, MapMenuEntriesRunWhenChosen) {
    MapMenu& menu = window->parts.companions->mapMenu();
    QAction extra(QStringLiteral("extra"));
    extra.setCheckable(true);
    // The extra entry is added after the map's own entries, and the list below expects it last.
    menu.addEntry(&extra);
    QStringList shown;
    menu.popUp = [&](QMenu& popped, const QPoint&) {
        shown = entryTexts(popped);
        // The first entry is "Profile table…", so choosing it must open the table.
        popped.actions().first()->trigger();
    };
    focusMap();
    press(Qt::Key_Menu);
    EXPECT_EQ(shown, QStringList(
                         {"Profile table…", "Keys…", "Open route…", "Absolute pitch\tA", "extra"}));
    EXPECT_TRUE(isShown(table()));
}

// The staff's menu keeps the export's entries and adds the table's.
TEST_F(TableWindowTest, TheStaffMenuOpensTheTable) {
    focusStaff();
    QStringList shown;
    // The staff menu is a real popup that runs its own event loop inside press. The zero-delay
    // timer fires inside that loop, reads the popup, chooses the table's entry and closes the
    // popup so that press returns. A failed ASSERT_NE here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* popped = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popped, nullptr);
        shown = entryTexts(*popped);
        for (QAction* action : popped->actions())
            if (action->text() == QStringLiteral("Profile table…"))
                action->trigger();
        popped->close();
    });
    press(Qt::Key_Menu);
    EXPECT_EQ(shown, QStringList({"MIDIファイルに保存…", "WAVファイルに保存…", "-",
                                  "Profile table…", "Absolute pitch\tA"}));
    EXPECT_TRUE(isShown(table()));
}

// In Japanese the new texts are Japanese; the buttons' captions, the
// instruction and the instrument names read as they always did.
TEST_F(TableWindowTest, CaptionsStayAsTheyAreInJapanese) {
    // The old window is destroyed before the translator is installed, so the new window is built
    // entirely under Japanese.
    window.reset();
    const auto translator = windowTranslatorFor(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(translator, nullptr);
    ASSERT_TRUE(QCoreApplication::installTranslator(translator.get()));
    window = std::make_unique<OroluneWindow>();
    window->load();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orolune"));
    EXPECT_EQ(window->Resize->text(), QStringLiteral("元のサイズ"));
    EXPECT_EQ(window->Quit->text(), QStringLiteral("終了"));
    EXPECT_EQ(window->Msg->text(),
              QStringLiteral("左の地図で好きな地域を選び、左上から右下に向かってマウスを"
                             "ドラッグしてください。 起伏が多い地域を選ぶほど面白い音楽が"
                             "生成されます。"));
    // The 128 instrument names read exactly as kNames holds them, as Latin-1, untranslated.
    ASSERT_EQ(window->ToneList->count(), 128);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(window->ToneList->item(i)->text(),
                  QString::fromLatin1(instruments::kNames[static_cast<std::size_t>(i)]));
    EXPECT_EQ(entryTexts(window->parts.companions->mapMenu().menu()),
              QStringList({"断面の表…", "キー一覧…", "ルートを開く…", "絶対音高\tA"}));
    window->parts.companions->openProfileTable();
    EXPECT_EQ(table()->windowTitle(), QStringLiteral("Orolune: 断面の表"));
    EXPECT_EQ(table()->table().horizontalHeaderItem(1)->text(), QStringLiteral("標高"));
    EXPECT_EQ(table()->table().item(0, 1)->text(), QStringLiteral("起動時の音階"));
    window.reset();
    // Removing the translator leaves later tests in this process with untranslated texts.
    QCoreApplication::removeTranslator(translator.get());
}

}  // namespace
