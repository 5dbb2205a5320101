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

// How far the file at `path` is larger than a grid ("it holds N bytes, ..."),
// or nothing when it is not. Such a file is used all the same: the lookup
// reads the grid's cells from its start, as ever.
std::optional<std::string> gridFileExcess(const std::filesystem::path& path);

// The line for standard error about a grid larger than a grid.
std::string gridExcessLine(const std::string& fileName, const std::filesystem::path& folder,
                           const std::string& excess);

// The line for standard error about a header beside the grid that is
// ignored, and why.
std::string gridHeaderLine(const std::string& headerName, const std::filesystem::path& folder,
                           const std::string& ignoredBecause);
