// The melody's pace: the player sounds one note of this length after the
// other, without a gap.
#pragma once

#include <chrono>

namespace orolune::melody {

inline constexpr std::chrono::milliseconds kNoteLength{200};

}  // namespace orolune::melody
