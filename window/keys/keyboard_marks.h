// What shows a keyboard user where they are: a frame around the map box
// (outside its picture), the outline of the map's cursor cell and the note
// cursor on the staff. They are overlays, never drawn into the kept
// pictures; they show only on the control that has the focus, and only once
// the user has moved by keyboard, until the next mouse press.
#pragma once

#include <QRect>

class Conrtol;
class MapKeys;
class StaffKeys;

namespace toolkit {
class OutlineOverlay;
}

class KeyboardMarks {
public:
    KeyboardMarks(Conrtol& window, const MapKeys& mapKeys, const StaffKeys& staffKeys);

    // Whether the user moves by keyboard: on after Tab, Backtab or a key of
    // the map or the staff, off after a mouse press.
    bool inUse() const { return inUse_; }
    void setInUse(bool inUse);

    // Places and shows or hides every mark for the window as it is now.
    void refresh();

    // Where each mark lies, in its parent's pixels (window, map, staff).
    QRect mapFrameArea() const;
    QRect mapCellArea() const;
    QRect staffNoteArea() const;

    const toolkit::OutlineOverlay& mapFrame() const { return *mapFrame_; }
    const toolkit::OutlineOverlay& mapCell() const { return *mapCell_; }
    const toolkit::OutlineOverlay& staffNote() const { return *staffNote_; }

private:
    const Conrtol& window_;
    const MapKeys& mapKeys_;
    const StaffKeys& staffKeys_;
    toolkit::OutlineOverlay* mapFrame_;
    toolkit::OutlineOverlay* mapCell_;
    toolkit::OutlineOverlay* staffNote_;
    bool inUse_ = false;
};
