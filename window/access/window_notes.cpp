#include "window/access/window_notes.h"

#include "melody/profile.h"
#include "window/conrtol.h"

NoteAnswers noteAnswers(const Conrtol& window) {
    NoteAnswers answers{};
    if (!window.profileView)
        return answers;
    for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
        const std::size_t sample = orolune::melody::noteSample(k, window.xDotWidth);
        if (sample < window.altProfile.size())
            answers[static_cast<std::size_t>(k)] = window.altProfile[sample];
    }
    return answers;
}
