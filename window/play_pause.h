// Pausing the melody from the keyboard: the player is stopped with StopPlay
// and started again with StartPlay, which plays the loop from its first note.
// A pause lasts until it is resumed or the next view is shown, which plays.
#pragma once

#include <functional>

enum class PlayState { Playing, Paused };

class PlayPause {
public:
    PlayState state() const { return state_; }

    // Pauses a playing melody, resumes a paused one.
    void toggle();
    // A new view plays: a paused melody starts again.
    void resumeIfPaused();

    // Told after every change, for whoever announces it.
    std::function<void(PlayState)> onChange;

private:
    void set(PlayState state);
    PlayState state_ = PlayState::Playing;
};
