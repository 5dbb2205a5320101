// The built-in terrains as the launcher orolune knows them: a folder of
// folders, one for each terrain, each with its grid out.dat and the one
// line of about.txt that describes it.
#pragma once

#include <filesystem>
#include <string>

#include "common/outcome.h"

namespace melody_command {

// The built-in terrains, one line each, as `orolune --list-terrains` prints
// them: the name and about.txt's first line as printable text, or why the
// terrain cannot be used. The folders are in the order of the locale's
// collation (LC_COLLATE), as the shell sorts them.
std::string builtinTerrainList(const std::filesystem::path& terrains);

// The grid of the built-in terrain `name` of `terrains`; refused when the
// name names none (a path is no name) or its grid cannot be used whole.
orolune::Outcome<std::string> builtinTerrainGrid(const std::filesystem::path& terrains,
                                                 const std::string& name);

}  // namespace melody_command
