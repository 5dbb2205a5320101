// Pausing the melody from the keyboard: the player is stopped with StopPlay
// and started again with StartPlay. StartPlay alone goes on from the note
// where the player stopped; resuming sets the same melody again first, which
// puts the loop back on its first note. A pause lasts until it is resumed or
// the next view is shown, which plays (that view has just set its melody).
#pragma once

#include <functional>

#include "melody/profile.h"

enum class PlayState { Playing, Paused };

class PlayPause {
public:
    PlayState state() const { return state_; }

    // Pauses a playing melody, resumes a paused one.
    void toggle();
    // A new view plays: a paused melody starts again.
    void resumeIfPaused();

    // The melody playing now, set again on resume so that it starts over.
    std::function<orolune::melody::Degrees()> melody;
    // Told after every change, for whoever announces it.
    std::function<void(PlayState)> onChange;

private:
    void resume();
    void set(PlayState state);
    PlayState state_ = PlayState::Playing;
};
