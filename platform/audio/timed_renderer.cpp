#include "platform/audio/timed_renderer.h"

#include <algorithm>
#include <utility>

#include "common/midi_message.h"

namespace orolune::audio {

namespace {

std::uint8_t commandOf(std::uint32_t message) {
    return midi::unpackShortMessage(message).command();
}

}  // namespace

TimedRenderer::TimedRenderer(Play play, RenderSource render, Clock::duration delay,
                             Clock::duration longestPause, Now now)
    : play_(std::move(play)),
      render_(std::move(render)),
      longestPause_(longestPause),
      now_(std::move(now)),
      clock_(kSampleRate, delay, longestPause) {
    constexpr std::size_t kRoomForAFewNotes = 64;  // no allocation on the rendering thread
    waiting_.reserve(kRoomForAFewNotes);
    landings_.reserve(kRoomForAFewNotes);
}

void TimedRenderer::send(std::uint32_t shortMessage) { enqueue({shortMessage, now_(), true}); }

void TimedRenderer::sendAt(std::uint32_t shortMessage, Clock::time_point due) {
    enqueue({shortMessage, due, false});
}

void TimedRenderer::enqueue(Waiting waiting) {
    if (commandOf(waiting.message) == midi::kProgramChange) {
        std::lock_guard lock(synthMutex_);
        play_(waiting.message);
        return;
    }
    const Clock::time_point now = now_();
    std::lock_guard lock(waitingMutex_);
    // Messages still waiting two pauses after their time were sent while
    // nothing rendered; the voices are silenced when the rendering comes back,
    // so they are dropped rather than kept for as long as the silence lasts.
    std::erase_if(waiting_, [&](const Waiting& w) { return now - w.due > 2 * longestPause_; });
    waiting_.push_back(waiting);
}

void TimedRenderer::takeLandings(const SampleClock::Block& block, int frames) {
    landings_.clear();
    const Clock::time_point blockEnd = block.firstFrame + clock_.framesToDuration(frames);
    std::lock_guard lock(waitingMutex_);
    std::size_t taken = 0;
    int frame = 0;
    for (; taken < waiting_.size(); ++taken) {
        const Waiting& w = waiting_[taken];
        if (!w.atOnce && w.due >= blockEnd) {
            break;  // a later block's, and every message sent after it waits too
        }
        const bool stale = block.firstFrame - w.due > longestPause_;
        if (stale && commandOf(w.message) == midi::kNoteOn) {
            continue;  // sent while nothing rendered: the note would sound out of time
        }
        if (!w.atOnce) {
            const auto into = clock_.durationToFrames(w.due - block.firstFrame);
            frame = std::max(frame, static_cast<int>(std::min<std::int64_t>(into, frames - 1)));
        }
        landings_.push_back({frame, w.message});
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(taken));
}

void TimedRenderer::render(float* interleavedStereo, int frames) {
    const SampleClock::Block block = clock_.next(now_(), frames);
    std::unique_lock synth(synthMutex_, std::try_to_lock);
    if (!synth.owns_lock()) {
        render_(interleavedStereo, frames);  // an instrument is being read: the messages wait
        return;
    }
    takeLandings(block, frames);
    int done = 0;
    for (const Landing& landing : landings_) {
        if (landing.frame > done) {
            render_(interleavedStereo + kChannels * done, landing.frame - done);
            done = landing.frame;
        }
        play_(landing.message);
    }
    if (done < frames) {
        render_(interleavedStereo + kChannels * done, frames - done);
    }
}

}  // namespace orolune::audio
