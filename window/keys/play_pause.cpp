#include "window/keys/play_pause.h"

#include <QApplication>

#include "window/shell/conrtol.h"
#include "window/shell/dll_control.h"

void PlayPause::toggle() {
    if (state_ == PlayState::Paused) {
        DLLControl::SetNotes(window_.noteDegree);
        resume();
        return;
    }
    // The player finishes its note before it stops; the window waits, as it
    // does on Quit, and shows that it is busy meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DLLControl::StopPlay();
    QApplication::restoreOverrideCursor();
    set(PlayState::Paused);
}

void PlayPause::resumeIfPaused() {
    if (state_ == PlayState::Paused)
        resume();
}

void PlayPause::resume() {
    DLLControl::StartPlay();
    set(PlayState::Playing);
}

void PlayPause::set(PlayState state) {
    state_ = state;
    emit changed(state);
}
