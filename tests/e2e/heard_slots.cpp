#include "tests/e2e/heard_slots.h"

#include <algorithm>

#include "tests/e2e/melody_render.h"

namespace e2e {

std::vector<double> heardSlots(const Melody& melody, int program) {
    RenderRequest request;
    request.program = program;
    for (int i = 0; i < 20; ++i)
        request.notes.push_back(melody[i % 16]);
    const Audio audio = renderMelody(request);
    if (audio.samples.empty())
        return {};
    const std::vector<NoteRun> runs = trackNotes(audio);
    ChainRules strict;
    strict.irregular = 0;
    const Chain chain = longestChain(runs, melody, 0, 1, 0, SIZE_MAX, strict);
    if (chain.notes() < 17 || chain.steps.size() < 16)
        return {};
    // The lag of a note that follows another, over one that starts from
    // silence: the median over the loop, as single transitions vary.
    std::vector<double> lags;
    for (std::size_t k = 1; k < 16; ++k)
        lags.push_back(runs[chain.first + k].start - runs[chain.first].start - 0.2 * double(k));
    std::sort(lags.begin(), lags.end());
    const double lag = lags[lags.size() / 2];
    std::vector<double> slots = {0.0};
    for (int k = 1; k < 16; ++k)
        slots.push_back(0.2 * k + lag);
    return slots;
}

}  // namespace e2e
