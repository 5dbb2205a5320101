#include "window/play_pause.h"

#include <QApplication>

#include "window/dll_control.h"

void PlayPause::toggle() {
    if (state_ == PlayState::Paused) {
        if (melody)
            DLLControl::SetNotes(melody());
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
    if (onChange)
        onChange(state);
}
