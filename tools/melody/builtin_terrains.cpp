#include "tools/melody/builtin_terrains.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "gridfile/grid_format.h"
#include "tools/melody/printable_text.h"

namespace melody_command {

namespace {

namespace fs = std::filesystem;

// Why the terrain in `folder` cannot be used, or nothing when its grid is
// whole; in the launcher's words.
std::optional<std::string> builtinFault(const fs::path& folder) {
    const fs::path grid = folder / orolune::grid::kGridFileName;
    struct stat status {};
    if (::stat(grid.c_str(), &status) != 0)
        return "its grid out.dat is missing";
    if (!S_ISREG(status.st_mode))
        return "its grid out.dat is not a regular file";
    if (::faccessat(AT_FDCWD, grid.c_str(), R_OK, AT_EACCESS) != 0)
        return "its grid out.dat cannot be read";
    if (status.st_size == 0)
        return "its grid out.dat is empty";
    const auto whole = static_cast<long long>(orolune::grid::kFileBytes);
    if (status.st_size < whole)
        return "its grid out.dat is cut short (" + std::to_string(status.st_size) + " of " +
               std::to_string(whole) + " bytes)";
    return std::nullopt;
}

// The text as the shell's command substitution keeps it: without the line
// feeds at its end.
std::string withoutTrailingLineFeeds(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The first line of the terrain's about.txt, with its line feed; empty when
// it cannot be read.
std::string aboutLine(const fs::path& folder) {
    std::ifstream in(folder / "about.txt", std::ios::binary);
    std::string line;
    if (!std::getline(in, line))
        return "";
    return in.eof() ? line : line + "\n";
}

// The names of the terrains: the folders of `terrains` (links to folders
// too) whose names do not start with a dot.
std::vector<std::string> terrainNames(const fs::path& terrains) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(terrains, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code notFolder;
        if (!name.starts_with(".") && fs::is_directory(entry->path(), notFolder))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::strcoll(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

}  // namespace

std::string builtinTerrainList(const fs::path& terrains) {
    std::string list;
    for (const std::string& name : terrainNames(terrains)) {
        const fs::path folder = terrains / name;
        const std::string shown = withoutTrailingLineFeeds(printableText(name + "\n"));
        const std::optional<std::string> fault = builtinFault(folder);
        const std::string about = fault
                                      ? "unusable: " + *fault
                                      : withoutTrailingLineFeeds(printableText(aboutLine(folder)));
        // Names are padded to six bytes, as printf's %-6s pads them.
        const std::string padding(shown.size() < 6 ? 6 - shown.size() : 0, ' ');
        list += shown + padding + " " + about + "\n";
    }
    return list;
}

orolune::Outcome<std::string> builtinTerrainGrid(const fs::path& terrains,
                                                 const std::string& name) {
    std::error_code error;
    if (name.empty() || name.find('/') != std::string::npos || name.starts_with(".") ||
        !fs::is_directory(terrains / name, error))
        return orolune::refuse("no built-in terrain named '" + name +
                               "' (--list-terrains lists them)");
    if (const std::optional<std::string> fault = builtinFault(terrains / name))
        return orolune::refuse("the built-in terrain " + name + " cannot be used: " + *fault);
    return (terrains / name / orolune::grid::kGridFileName).string();
}

}  // namespace melody_command
