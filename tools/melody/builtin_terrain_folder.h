// Where orolune-melody finds the built-in terrains: where the launcher
// orolune finds them, from the folder the command lies in.
#pragma once

#include <filesystem>

#include "common/outcome.h"

namespace melody_command {

// Installed, the terrains lie in share/orolune/terrain beside the command's
// bin folder; in a build, in the build's terrain folder beside its bin
// folder. The first of the two that is there; refused when neither is.
orolune::Outcome<std::filesystem::path> builtinTerrainFolder();

}  // namespace melody_command
