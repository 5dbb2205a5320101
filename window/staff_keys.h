// The staff's keys, while the staff has the focus: Left, Right, Home and End
// move a cursor over the sixteen notes; Space pauses and resumes the melody.
#pragma once

#include <QKeyEvent>
#include <functional>

#include "window/play_pause.h"

class StaffKeys {
public:
    // Acts on one of the staff's keys and says whether it was one.
    bool handleKey(const QKeyEvent& event);

    int note() const { return note_; }  // 0 to 15
    void moveNote(int steps);
    void setNote(int note);

    PlayPause& play() { return play_; }

    // After the note cursor moved.
    std::function<void()> onNoteMoved;

private:
    int note_ = 0;
    PlayPause play_;
};
