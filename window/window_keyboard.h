// The window from the keyboard alone: the map's and the staff's keys, the
// history of views they go back through, and the marks that show a keyboard
// user where they are. Nothing here changes what a mouse user sees or what
// a mouse action asks of the engine.
#pragma once

#include <QObject>

#include "window/keyboard_marks.h"
#include "window/map_keys.h"
#include "window/staff_keys.h"

class Conrtol;

class WindowKeyboard : public QObject {
public:
    // Hooks into the window's map, staff and view changes; the window owns it.
    explicit WindowKeyboard(Conrtol& window);
    ~WindowKeyboard() override;

    MapKeys& map() { return mapKeys_; }
    StaffKeys& staff() { return staffKeys_; }
    const KeyboardMarks& marks() const { return marks_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInWindow(QObject* object) const;

    Conrtol& window_;
    // The boxes whose events are watched, kept from the start: while the
    // window is being destroyed its members can no longer be read.
    QObject* mapBox_;
    QObject* staffBox_;
    MapKeys mapKeys_;
    StaffKeys staffKeys_;
    KeyboardMarks marks_;
};
