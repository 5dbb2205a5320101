// The staff's keys, while the staff has the focus: Left, Right, Home and End
// move a cursor over the sixteen notes; Space pauses and resumes the melody.
#pragma once

#include <QKeyEvent>
#include <QObject>

#include "window/keys/play_pause.h"

class Conrtol;

class StaffKeys : public QObject {
    Q_OBJECT

public:
    // Pauses and plays the melody `window` holds.
    explicit StaffKeys(const Conrtol& window) : play_(window) {}

    // Acts on one of the staff's keys and says whether it was one.
    bool handleKey(const QKeyEvent& event);

    int note() const { return note_; }  // 0 to 15
    void moveNote(int steps);
    void setNote(int note);

    PlayPause& play() { return play_; }

signals:
    // After the note cursor moved.
    void noteMoved();

private:
    int note_ = 0;
    PlayPause play_;
};
