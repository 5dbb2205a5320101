// The windows that open beside the main one, and the menu entries and keys
// that open them: the profile table (Ctrl+T, the map's and the staff's
// menus), which follows every new selection, and the key list (F1). The
// map's keyboard menu lives here too, for every part that adds an entry.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "melody/region.h"
#include "window/table/profile_table_rows.h"

class Conrtol;
class KeyListWindow;
class MapMenu;
class ProfileTableWindow;
class QAction;

class CompanionWindows : public QObject {
    Q_DECLARE_TR_FUNCTIONS(CompanionWindows)

public:
    // Adds the keys and the map menu's entries to `window`, and follows its
    // views.
    explicit CompanionWindows(Conrtol& window);

    void openProfileTable();
    void openKeyList();

    // None until first opened.
    ProfileTableWindow* profileTable() const;
    KeyListWindow* keyList() const;
    MapMenu& mapMenu() { return *mapMenu_; }
    // The entry that opens the profile table, for the other menus that offer
    // it.
    QAction* tableEntry() const { return tableEntry_; }

    // What the table shows now, read from the window.
    ProfileTableSource tableSource();

private:
    void refreshProfileTable();

    Conrtol& window_;
    MapMenu* mapMenu_;
    QAction* tableEntry_;
    QAction* keyListEntry_;
    QPointer<ProfileTableWindow> profileTable_;
    QPointer<KeyListWindow> keyList_;
};
