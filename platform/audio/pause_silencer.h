// What the synthesizer plays after the output has stopped asking for audio.
// The synthesizer keeps no time of its own: the notes sent while nothing
// renders (no audio server yet, a server stopped or gone) stay unplayed and
// would all start together, many times as loud, at the first block rendered
// again. So before the first block, and before any block that follows a pause
// longer than a note, every voice is silenced, and the sound starts again
// with the next note, as loud as ever.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/audio/render_source.h"

namespace orolune::audio {

class PauseSilencer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // Longer than any wait between two requests of a running output (a few
    // milliseconds, to 20 ms); at most one note can start within it.
    static constexpr std::chrono::milliseconds kLongestPause{200};

    PauseSilencer(RenderSource render, std::function<void()> silenceVoices, Now now = Clock::now);

    // Renders the next block, silencing every voice first after a pause.
    void render(float* interleavedStereo, int frames);

private:
    RenderSource render_;
    std::function<void()> silenceVoices_;
    Now now_;
    std::optional<Clock::time_point> lastBlock_;
};

// The render source of a PauseSilencer (which it keeps while any copy lives).
RenderSource silencedAfterPauses(RenderSource render, std::function<void()> silenceVoices);

}  // namespace orolune::audio
