// Whether the grid file can be used whole, and the one line the window
// writes when it cannot. The engine answers "no data" for every cell it
// cannot read, which paints the map blue without a word; this line says why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Why the file at `path` is not a whole grid (missing, empty, a folder, not a
// regular file, unreadable, a loop of symbolic links, cut short), or nothing
// when it is one. Never blocks, whatever the file is.
std::optional<std::string> gridFileProblem(const std::filesystem::path& path);

// The line for standard error: names the file, its folder and the problem.
std::string gridProblemLine(const std::string& fileName, const std::filesystem::path& folder,
                            const std::string& problem);
