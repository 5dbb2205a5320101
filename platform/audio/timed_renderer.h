// A synthesizer rendered with each message applied at the frame its time
// stands for, so that a sender woken a little late by a busy machine, and an
// output that asks for its blocks unevenly, move no note.
//
// Messages given a time wait in the order sent until the block that holds
// their frame; FluidSynth starts them at its next 64-frame step within the
// block (1.5 ms at most). Messages without one are applied at the next block's
// first frame, as soon as possible. A program change is applied at once on the
// sender's thread: FluidSynth reads the instrument's samples from the disk
// then, holding its own lock, and the rendering thread must not wait for it;
// while one is applied, the blocks are rendered without applying messages,
// which wait for the next block.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/audio/render_source.h"
#include "platform/audio/sample_clock.h"

namespace orolune::audio {

class TimedRenderer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Play = std::function<void(std::uint32_t shortMessage)>;

    // `play` applies a message to the synthesizer, `render` renders its frames.
    // A message lands on its frame when sent at most `delay`, less a block,
    // after its time. One that has waited longer than `longestPause` when its
    // block comes was sent while nothing rendered: its note does not start.
    TimedRenderer(Play play, RenderSource render, Clock::duration delay,
                  Clock::duration longestPause, Now now = Clock::now);

    // Applied at the first frame of the next block.
    void send(std::uint32_t shortMessage);
    // Applied at the frame that stands for `due`, or the next block's first
    // frame when that has been rendered already.
    void sendAt(std::uint32_t shortMessage, Clock::time_point due);

    // Renders the next block, called on the output's thread.
    void render(float* interleavedStereo, int frames);

private:
    struct Waiting {
        std::uint32_t message;
        Clock::time_point due;  // when sent, for a message without a time
        bool atOnce;
    };
    struct Landing {
        int frame;
        std::uint32_t message;
    };

    void enqueue(Waiting waiting);
    void takeLandings(const SampleClock::Block& block, int frames);

    Play play_;
    RenderSource render_;
    Clock::duration longestPause_;
    Now now_;

    std::mutex waitingMutex_;
    std::vector<Waiting> waiting_;  // in the order sent

    // Held while a program change is applied, and while a block applies its messages.
    std::mutex synthMutex_;

    SampleClock clock_;              // the rendering thread's alone
    std::vector<Landing> landings_;  // the rendering thread's alone: this block's messages
};

}  // namespace orolune::audio
