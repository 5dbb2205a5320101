#include "platform/audio/sample_clock.h"

#include <algorithm>

namespace orolune::audio {

SampleClock::SampleClock(int framesPerSecond, Clock::duration delay, Clock::duration longestPause)
    : framesPerSecond_(framesPerSecond), delay_(delay), longestPause_(longestPause) {}

SampleClock::Clock::duration SampleClock::framesToDuration(std::int64_t frames) const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
        frames * std::int64_t{1'000'000'000} / std::int64_t{framesPerSecond_}));
}

std::int64_t SampleClock::durationToFrames(Clock::duration duration) const {
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
    // Rounded: a span made of whole frames gives them back, though its
    // nanoseconds were cut short.
    return nanoseconds <= 0
               ? 0
               : (nanoseconds * std::int64_t{framesPerSecond_} + 500'000'000) / 1'000'000'000;
}

SampleClock::Block SampleClock::next(Clock::time_point now, int frames) {
    bool restarted = false;
    if (!started_ || now - lastAsked_ > longestPause_) {
        started_ = true;
        restarted = true;
        base_ = now;
        frames_ = 0;
        earliestNow_ = earliestBefore_ = Clock::duration::zero();
        memoryStarted_ = now;
    }
    // How much later than frame 0 of the run this block is asked for, less its frames.
    const Clock::duration offset = (now - base_) - framesToDuration(frames_);
    if (now - memoryStarted_ >= kMemory) {
        earliestBefore_ = earliestNow_;
        earliestNow_ = offset;
        memoryStarted_ = now;
    }
    earliestNow_ = std::min(earliestNow_, offset);
    const Clock::duration earliest = std::min(earliestNow_, earliestBefore_);
    lastAsked_ = now;
    const Block block{base_ + earliest + framesToDuration(frames_) - delay_, restarted};
    frames_ += frames;
    // Whole seconds move into the base, exactly, so the count never grows
    // past what a duration in nanoseconds can hold, however long it plays.
    const std::int64_t seconds = frames_ / framesPerSecond_;
    frames_ -= seconds * framesPerSecond_;
    base_ += std::chrono::seconds(seconds);
    return block;
}

}  // namespace orolune::audio
