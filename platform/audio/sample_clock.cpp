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
        edge_ = now;
        frames_ = 0;
    } else {
        const Clock::duration late = now - (edge_ + framesToDuration(frames_));
        if (late < Clock::duration::zero()) {
            edge_ += late;  // asked earlier than ever: that is the edge
        } else {
            edge_ += std::min(late, (now - lastAsked_) * kDriftPerMille / 1000);
        }
    }
    lastAsked_ = now;
    const Block block{edge_ + framesToDuration(frames_) - delay_, restarted};
    frames_ += frames;
    // Whole seconds move into the edge, exactly, so the count never grows
    // past what a duration in nanoseconds can hold, however long it plays.
    const std::int64_t seconds = frames_ / framesPerSecond_;
    frames_ -= seconds * framesPerSecond_;
    edge_ += std::chrono::seconds(seconds);
    return block;
}

}  // namespace orolune::audio
