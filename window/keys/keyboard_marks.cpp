/*
 * Draws three outline overlays for keyboard use. While the map has the focus, a frame surrounds
 * the map box and a box surrounds the cursor's cell; while the staff has the focus, a square
 * surrounds the current note. Nothing here listens to the keys, so the marks move only when
 * refresh is called after the focus, the cursor or the note changes.
 */
#include "window/keys/keyboard_marks.h"

#include <cmath>

#include "window/keys/map_keys.h"
#include "window/keys/staff_keys.h"
#include "window/shell/conrtol.h"
#include "window/shell/staff_geometry.h"
#include "window/toolkit/outline_overlay.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips.h"
#include "window/toolkit/twips_to_pixels.h"

namespace {

const QColor kFocusBlue(0, 90, 200);
const QColor kDark(0, 0, 0);
const QColor kLight(255, 255, 255);

// The frame's two rings lie this far outside the map box, one pixel clear of
// its picture.
constexpr int kFrameMargin = 3;
// The note cursor reaches this far beyond the head's radius.
constexpr int kNoteCursorMargin = 3;

}  // namespace

// The frame is a child of the window so that it can lie outside the map box; the cell and note
// marks are children of the map and the staff, and use their coordinates.
KeyboardMarks::KeyboardMarks(Conrtol& window, const MapKeys& mapKeys, const StaffKeys& staffKeys)
    : window_(window),
      mapKeys_(mapKeys),
      staffKeys_(staffKeys),
      mapFrame_(new toolkit::OutlineOverlay(&window, kDark, kFocusBlue)),
      mapCell_(new toolkit::OutlineOverlay(window.Map, kDark, kLight)),
      staffNote_(new toolkit::OutlineOverlay(window.Staff, kFocusBlue, kFocusBlue)) {}

void KeyboardMarks::setInUse(bool inUse) {
    inUse_ = inUse;
    refresh();
}

void KeyboardMarks::refresh() {
    // With inUse_ off, every mark hides, whichever widget has the focus.
    const bool onMap = inUse_ && window_.Map->hasFocus();
    const bool onStaff = inUse_ && window_.Staff->hasFocus();
    if (onMap) {
        mapFrame_->setArea(mapFrameArea());
        mapCell_->setArea(mapCellArea());
        // Raising puts each outline above its siblings, such as the line shapes the map holds.
        mapFrame_->raise();
        mapCell_->raise();
    }
    mapFrame_->setVisible(onMap);
    mapCell_->setVisible(onMap);
    if (onStaff) {
        staffNote_->setArea(staffNoteArea());
        staffNote_->raise();
    }
    staffNote_->setVisible(onStaff);
}

QRect KeyboardMarks::mapFrameArea() const {
    return window_.Map->geometry().adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin,
                                            kFrameMargin);
}

QRect KeyboardMarks::mapCellArea() const {
    const MapCellEdges edges = mapKeys_.cellEdges();
    const MapCell cell = mapKeys_.cursor().cell();
    // The corners are inclusive, so each box ends one pixel before the next cell's edge: a cell
    // with edges at 10 and 20 covers pixels 10 to 19.
    return QRect(QPoint(edges.column(cell.column), edges.row(cell.row)),
                 QPoint(edges.column(cell.column + 1) - 1, edges.row(cell.row + 1) - 1));
}

// A square around the note's head; a column over the whole staff when the
// head has no place to be drawn at.
QRect KeyboardMarks::staffNoteArea() const {
    const int note = staffKeys_.note();
    const double tppy = toolkit::TPPY();
    const std::optional<int16_t> x = headCentreX(note, window_.Staff->outerWidth());
    const std::optional<int16_t> y = headCentreY(window_.noteDegree[note], tppy);
    const int half = static_cast<int>(kHeadRadiusRows) + kNoteCursorMargin;
    if (!x)
        return QRect();
    const int centreX = static_cast<int>(toolkit::pixelColumn(*x));
    // Without a head height, the column spans the staff's whole height. In both cases the width
    // 2*half+1 centres the box on the head's pixel.
    if (!y)
        return QRect(centreX - half, 0, 2 * half + 1, window_.Staff->height());
    const int centreY = static_cast<int>(toolkit::pixelRow(*y));
    return QRect(centreX - half, centreY - half, 2 * half + 1, 2 * half + 1);
}
