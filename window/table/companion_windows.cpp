#include "window/table/companion_windows.h"

#include <QAction>
#include <QShortcut>

#include "window/shell/conrtol.h"
#include "window/shell/shown_route.h"
#include "window/table/key_list_window.h"
#include "window/table/map_menu.h"
#include "window/table/profile_table_window.h"
#include "window/toolkit/picture_box.h"

CompanionWindows::CompanionWindows(Conrtol& window) : QObject(&window), window_(window) {
    // The action is the window's Ctrl+T as well as the menus' entry.
    tableEntry_ = new QAction(tr("Profile table…"), this);
    tableEntry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    tableEntry_->setShortcutContext(Qt::WindowShortcut);
    connect(tableEntry_, &QAction::triggered, this, [this] { openProfileTable(); });
    window.addAction(tableEntry_);

    keyListEntry_ = new QAction(tr("Keys…"), this);
    keyListEntry_->setShortcut(QKeySequence(Qt::Key_F1));
    keyListEntry_->setShortcutContext(Qt::WindowShortcut);
    connect(keyListEntry_, &QAction::triggered, this, [this] { openKeyList(); });
    window.addAction(keyListEntry_);

    mapMenu_ = new MapMenu(window, *window.Map);
    mapMenu_->addEntry(tableEntry_);
    mapMenu_->addEntry(keyListEntry_);

    // Every new view, chosen by mouse or key, the reset, and a route drawn on
    // the view; a new pitch mapping gives the same samples new degrees.
    connect(&window, &Conrtol::viewShown, this, [this] { refreshProfileTable(); });
    connect(&window, &Conrtol::pitchChanged, this, [this] { refreshProfileTable(); });
}

ProfileTableWindow* CompanionWindows::profileTable() const { return profileTable_; }

KeyListWindow* CompanionWindows::keyList() const { return keyList_; }

void CompanionWindows::openProfileTable() {
    if (!profileTable_)
        profileTable_ = new ProfileTableWindow(&window_);
    profileTable_->show();
    refreshProfileTable();
    profileTable_->raise();
    profileTable_->activateWindow();
}

void CompanionWindows::openKeyList() {
    if (!keyList_)
        keyList_ = new KeyListWindow(&window_);
    keyList_->show();
    keyList_->raise();
    keyList_->activateWindow();
}

// The melody the window holds and the profile that made it: after the
// reset still the last selection's, as the player's.
ProfileTableSource CompanionWindows::tableSource() {
    ProfileTableSource source;
    source.view = window_.profileView;
    if (window_.profileRoute)
        source.route = &window_.profileRoute->sampled;
    source.xDotWidth = window_.xDotWidth;
    source.samples = window_.altProfile;
    source.degrees = window_.noteDegree;
    source.grid = window_.gridBox();
    return source;
}

void CompanionWindows::refreshProfileTable() {
    if (!profileTable_ || !profileTable_->isVisible())
        return;
    const ProfileTableSource source = tableSource();
    profileTable_->showText(ProfileTableWords::text(
        profileTableRows(source), source.grid.has_value(), profileTable_->locale()));
}
