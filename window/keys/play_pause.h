// Pausing the melody from the keyboard: the player is stopped with StopPlay
// and started again with StartPlay. StartPlay alone goes on from the note
// where the player stopped; resuming sets the same melody again first, which
// puts the loop back on its first note. A pause lasts until it is resumed or
// the next view is shown, which plays (that view has just set its melody).
#pragma once

#include <QObject>

class Conrtol;

enum class PlayState { Playing, Paused };

class PlayPause : public QObject {
    Q_OBJECT

public:
    // Plays the melody `window` holds.
    explicit PlayPause(const Conrtol& window) : window_(window) {}

    PlayState state() const { return state_; }

    // Pauses a playing melody, resumes a paused one.
    void toggle();
    // A new view plays: a paused melody starts again.
    void resumeIfPaused();

signals:
    // After every change, for whoever announces it.
    void changed(PlayState state);

private:
    void resume();
    void set(PlayState state);

    const Conrtol& window_;
    PlayState state_ = PlayState::Playing;
};
