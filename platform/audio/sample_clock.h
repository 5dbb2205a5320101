// Which moment of the steady clock each rendered frame stands for, so that a
// message due at a moment is applied at its own frame of a block.
//
// An output asks for blocks when its buffer has room, later when the machine
// is busy, never much earlier: the earliest of (time asked - frames rendered
// before, as time) over the last second or two is the stream's own clock. It
// follows that: at once when a block is asked for earlier, and after a second
// or two of later requests only, as when the server had frames rendered
// again (a rewind), or a device clock runs slow; and it starts anew after a
// pause, when the frames rendered no longer say anything about the time. A
// frame stands for the time `delay` before that, so a message sent up to
// `delay`, less a block, late still lands on its frame.
#pragma once

#include <chrono>
#include <cstdint>

namespace orolune::audio {

class SampleClock {
public:
    using Clock = std::chrono::steady_clock;

    // The earliest request is kept this long, at least, and twice this at most.
    static constexpr std::chrono::seconds kMemory{1};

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
    // Times are kept as (time asked - frames rendered before), from `base_`.
    Clock::time_point base_{};
    std::int64_t frames_ = 0;  // frames rendered since base_ was set
    Clock::duration earliestNow_{};
    Clock::duration earliestBefore_{};
    Clock::time_point memoryStarted_{};
    Clock::time_point lastAsked_{};
};

}  // namespace orolune::audio
