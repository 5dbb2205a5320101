// The window from the keyboard alone: the map's and the staff's keys, the
// history of views they go back through, and the marks that show a keyboard
// user where they are. Nothing here changes what a mouse user sees or what
// a mouse action asks of the engine.
#pragma once

#include <QObject>

#include "window/keys/keyboard_marks.h"
#include "window/keys/map_keys.h"
#include "window/keys/staff_keys.h"
#include "window/shell/shown_view.h"

class Conrtol;

class WindowKeyboard : public QObject {
public:
    // Takes the map's and the staff's keys and follows the window's views.
    explicit WindowKeyboard(Conrtol& window);
    ~WindowKeyboard() override;

    MapKeys& map() { return mapKeys_; }
    StaffKeys& staff() { return staffKeys_; }
    const KeyboardMarks& marks() const { return marks_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInWindow(QObject* object) const;
    void viewShown();

    Conrtol& window_;
    MapKeys mapKeys_;
    StaffKeys staffKeys_;
    KeyboardMarks marks_;
};
