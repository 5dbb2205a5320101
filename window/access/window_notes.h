// The notes the window plays, with the engine's answer for the sample each
// was made from: what the staff and the region's sentence say of them.
#pragma once

#include <array>
#include <optional>

#include "common/melody.h"

class Conrtol;

using NoteAnswers = std::array<std::optional<double>, orolune::melody::kNoteCount>;

// The answer behind each note, from the profile that made the melody; none
// for every note of the start-up scale, which no profile made.
NoteAnswers noteAnswers(const Conrtol& window);
