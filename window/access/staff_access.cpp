/*
 * Exposes the staff to the screen reader as a table of one virtual object per note, with the
 * melody as its description. The constructor registers the note objects and a factory for the
 * staff's PartedWidget; both call back into this object for names, areas and focus, so they follow
 * the melody as it changes. noteFocused_ is cleared by focusGained and set by tellNote, and
 * decides whether focusedChild reports the note cursor's note. The destructor unregisters the
 * factory before deleting the note objects.
 */
#include "window/access/staff_access.h"

#include <QLocale>
#include <QWidget>

#include "window/access/access_factory.h"
#include "window/access/announcer.h"
#include "window/access/parted_widget.h"
#include "window/access/spoken_words.h"
#include "window/access/virtual_child.h"
#include "window/access/window_notes.h"
#include "window/keys/staff_keys.h"
#include "window/shell/conrtol.h"
#include "window/shell/staff_geometry.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips_to_pixels.h"

StaffAccess::StaffAccess(const Conrtol& window, const StaffKeys& keys, Announcer& announcer)
    : window_(window), keys_(keys), announcer_(announcer) {
    QWidget* staff = window.Staff;
    for (int note = 0; note < orolune::melody::kNoteCount; ++note) {
        accessibility::VirtualChildParts parts;
        parts.name = [this, note] { return noteName(note); };
        parts.area = [this, note] { return noteArea(note); };
        // A note reports focus only while the staff holds the focus, a note has been focused since
        // the staff was entered and the cursor is on this note.
        parts.focused = [this, note] {
            return window_.Staff->hasFocus() && noteFocused_ && keys_.note() == note;
        };
        noteIds_[static_cast<std::size_t>(note)] = QAccessible::registerAccessibleInterface(
            new accessibility::VirtualChild(staff, QAccessible::Cell, std::move(parts)));
    }
    // The static_cast relies on the factory being registered for window.Staff alone.
    accessibility::registerInterface(staff, [this](QObject* object) -> QAccessibleInterface* {
        accessibility::PartedWidgetParts parts;
        parts.name = [] { return SpokenWords::staffName(); };
        parts.description = [this] { return melodyWords(); };
        parts.children = [this] { return children(); };
        parts.focusedChild = [this] { return focusedChild(); };
        return new accessibility::PartedWidget(static_cast<QWidget*>(object), QAccessible::Table,
                                               std::move(parts));
    });
}

StaffAccess::~StaffAccess() {
    accessibility::unregisterInterface(window_.Staff);
    for (const QAccessible::Id id : noteIds_)
        QAccessible::deleteAccessibleInterface(id);
}

// On entering the staff the staff itself is reported until the note cursor moves.
void StaffAccess::focusGained() { noteFocused_ = false; }

void StaffAccess::tellNote() {
    // Without the focus on the staff nothing is posted and noteFocused_ stays as it was.
    if (!window_.Staff->hasFocus())
        return;
    noteFocused_ = true;
    accessibility::postFocus(noteChild(keys_.note()));
}

void StaffAccess::tellPlay(PlayState state) {
    // Space is the staff's key; a view shown elsewhere plays again with its
    // own announcement.
    if (window_.Staff->hasFocus())
        announcer_.announce(SpokenWords::playing(state == PlayState::Playing));
}

QString StaffAccess::noteName(int note) const {
    const auto k = static_cast<std::size_t>(note);
    // The degree and find are read on each request, so the name follows a new melody.
    return SpokenWords::staffNote(SpokenNote{note, window_.noteDegree[k], noteFinds(window_)[k]},
                                  QLocale());
}

QString StaffAccess::melodyWords() const {
    return SpokenWords::melody(window_.noteDegree, noteFinds(window_));
}

std::vector<QAccessible::Id> StaffAccess::children() const {
    return std::vector<QAccessible::Id>(noteIds_.begin(), noteIds_.end());
}

QAccessibleInterface* StaffAccess::noteChild(int note) const {
    // Notes outside 0 to kNoteCount - 1 give no object.
    if (note < 0 || note >= orolune::melody::kNoteCount)
        return nullptr;
    return QAccessible::accessibleInterface(noteIds_[static_cast<std::size_t>(note)]);
}

QAccessibleInterface* StaffAccess::focusedChild() const {
    return noteFocused_ ? noteChild(keys_.note()) : nullptr;
}

// A column of the staff's height around the note's head.
QRect StaffAccess::noteArea(int note) const {
    // Without a head position the note gets an empty area.
    const std::optional<int16_t> x = headCentreX(note, window_.Staff->outerWidth());
    if (!x)
        return QRect();
    // The column is 2 * half + 1 pixels centred on the head, from the staff's top over its full
    // height: half 4 around 50 covers 46 to 54.
    const int half = static_cast<int>(kHeadRadiusRows);
    const int centre = static_cast<int>(toolkit::pixelColumn(*x));
    return QRect(window_.Staff->mapToGlobal(QPoint(centre - half, 0)),
                 QSize(2 * half + 1, window_.Staff->height()));
}
