// What the screen reader finds on the staff: its sixteen notes as children,
// the note cursor's note being the focused one ("3/16 mi (E5) 1,240 m"),
// and the melody in note names as the staff's description. Pausing and
// playing by Space is announced, the focus staying on the staff.
#pragma once

#include <QAccessible>
#include <array>
#include <vector>

#include "common/melody.h"
#include "window/keys/play_pause.h"

class Announcer;
class Conrtol;
class StaffKeys;

class StaffAccess {
public:
    StaffAccess(const Conrtol& window, const StaffKeys& keys, Announcer& announcer);
    ~StaffAccess();
    StaffAccess(const StaffAccess&) = delete;
    StaffAccess& operator=(const StaffAccess&) = delete;

    // The staff took the focus.
    void focusGained();
    // Gives the focus to the cursor's note, after the note cursor moved.
    void tellNote();
    // Announces that the melody paused or plays again.
    void tellPlay(PlayState state);

    QString noteName(int note) const;
    QString melodyWords() const;

    std::vector<QAccessible::Id> children() const;
    QAccessibleInterface* noteChild(int note) const;
    QAccessibleInterface* focusedChild() const;

private:
    QRect noteArea(int note) const;

    const Conrtol& window_;
    const StaffKeys& keys_;
    Announcer& announcer_;
    std::array<QAccessible::Id, orolune::melody::kNoteCount> noteIds_{};
    bool noteFocused_ = false;
};
