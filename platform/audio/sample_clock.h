// Which moment of the steady clock each rendered frame stands for, so that a
// message due at a moment is applied at its own frame of a block.
//
// An output asks for blocks when its buffer has room, a little later when the
// machine is busy, never much earlier: the lower edge of (time asked - frames
// rendered before, as time) is the stream's own clock. It follows that edge:
// at once downwards, slowly upwards (a device clock may run slow), and it
// starts anew after a pause, when the frames rendered no longer say anything
// about the time. A frame stands for the time `delay` before that edge, so a
// message sent up to `delay` late, less a block, still lands on its frame.
#pragma once

#include <chrono>
#include <cstdint>

namespace orolune::audio {

class SampleClock {
public:
    using Clock = std::chrono::steady_clock;

    // Upward drift followed: 1 ms a second, ten times a poor device clock's
    // error, and too slow to move a note by more than a fraction of a ms.
    static constexpr int kDriftPerMille = 1;

    struct Block {
        Clock::time_point firstFrame;  // the moment the block's first frame stands for
        bool restarted;                // the first block, or the first after a pause
    };

    SampleClock(int framesPerSecond, Clock::duration delay, Clock::duration longestPause);

    // The block of `frames` frames asked for at `now`, the frames after the previous block.
    Block next(Clock::time_point now, int frames);

    // How long a span of frames lasts.
    Clock::duration framesToDuration(std::int64_t frames) const;
    // How many frames a duration lasts, to the nearest (none for a negative one).
    std::int64_t durationToFrames(Clock::duration duration) const;

private:
    int framesPerSecond_;
    Clock::duration delay_;
    Clock::duration longestPause_;
    bool started_ = false;
    Clock::time_point edge_{};  // when frame 0 of the current run was asked for, at the edge
    std::int64_t frames_ = 0;   // frames rendered since frame 0
    Clock::time_point lastAsked_{};
};

}  // namespace orolune::audio
