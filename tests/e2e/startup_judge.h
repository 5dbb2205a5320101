// Judges a recording in which the program played only its start-up melody
// until Quit was clicked: one whole loop in a row at the player's pace, and an
// audio output that did not run dry.
#pragma once

#include <vector>

#include "tests/e2e/melody_judge.h"

namespace e2e {

// `quitSeconds`: the click on Quit, in seconds of the recording; what follows
// it is not judged.
Verdict judgeStartupOnly(const std::vector<NoteRun>& runs, const Audio& audio,
                         const Melody& startup, double quitSeconds,
                         const JudgeSettings& settings = {});

}  // namespace e2e
