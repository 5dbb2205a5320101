#include "window/table/map_menu.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

MapMenu::MapMenu(QWidget& window, QWidget& map) : QObject(&window), map_(map), menu_(&window) {
    menu_.setTitle(QCoreApplication::translate("MapMenu", "Map"));
    popUp = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    map_.installEventFilter(this);
}

void MapMenu::addEntry(QAction* entry) { menu_.addAction(entry); }

bool MapMenu::opensMenu(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Menu)
        return modifiers == Qt::NoModifier;
    return key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
}

void MapMenu::open() {
    if (menu_.isEmpty())
        return;
    popUp(menu_, map_.mapToGlobal(map_.rect().center()));
}

// Compared with the map kept at the start: while the window is being
// destroyed its members can no longer be read.
bool MapMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &map_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!opensMenu(key))
            return false;
        if (!key.isAutoRepeat())
            open();
        return true;
    }
    case QEvent::ContextMenu:
        // The platform's own menu event, sent for the menu key: the key press
        // has opened the menu already.
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    default:
        return false;
    }
}
