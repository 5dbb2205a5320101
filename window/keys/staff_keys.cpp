/*
 * Turns the staff's keys, pressed without Shift, Ctrl or Alt, into moves of the note cursor and
 * pause or play toggles; every move goes through setNote, which clamps it and emits noteMoved.
 */
#include "window/keys/staff_keys.h"

#include <algorithm>

#include "common/melody.h"

bool StaffKeys::handleKey(const QKeyEvent& event) {
    // The keypad flag is ignored, so keypad arrows, Home and End act as the main ones.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
        moveNote(-1);
        return true;
    case Qt::Key_Right:
        moveNote(1);
        return true;
    case Qt::Key_Home:
        setNote(0);
        return true;
    case Qt::Key_End:
        setNote(orolune::melody::kNoteCount - 1);
        return true;
    case Qt::Key_Space:
        // Held down, the key would pause and play by turns.
        if (!event.isAutoRepeat())
            play_.toggle();
        return true;
    default:
        return false;
    }
}

void StaffKeys::moveNote(int steps) { setNote(note_ + steps); }

void StaffKeys::setNote(int note) {
    // A move past either end stays at it and still emits: Left on note 0 gives -1, held at 0.
    note_ = std::clamp(note, 0, orolune::melody::kNoteCount - 1);
    emit noteMoved();
}
