// The map's menu, opened from the keyboard only: the Menu key or Shift+F10
// while the map has the focus. The map has no mouse menu, since every mouse
// button selects on it. Other parts of the window add their entries with
// addEntry (plain or checkable actions), in the order they are to appear.
#pragma once

#include <QMenu>
#include <QObject>
#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

class MapMenu : public QObject {
public:
    // Watches `map`'s keys; the menu's parent is `window`.
    MapMenu(QWidget& window, QWidget& map);

    // Adds an entry at the end; the menu does not take it over.
    void addEntry(QAction* entry);
    QMenu& menu() { return menu_; }

    // Whether a key opens the menu.
    static bool opensMenu(const QKeyEvent& key);

    // Shows the menu over the map and runs the entry chosen.
    void open();

    // How the menu is shown: at a point on the screen, until an entry is
    // chosen or it is dismissed; tests may answer it instead.
    std::function<void(QMenu& menu, const QPoint& at)> popUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& map_;
    QMenu menu_;
};
