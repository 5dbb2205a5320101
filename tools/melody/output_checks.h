// The outputs orolune-melody must not write, whatever names they are given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/outcome.h"

namespace melody_command {

// Refuses an output that is the grid being read or the grid's header (the
// same file under another name, through a link or a hard link, or the
// header's place while it is missing), since writing it would destroy the
// input; and a MIDI and a WAV output that are one file, since one would
// silently replace the other.
orolune::Outcome<void> checkOutputs(const std::filesystem::path& grid,
                                    const std::optional<std::string>& midi,
                                    const std::optional<std::string>& wav);

}  // namespace melody_command
