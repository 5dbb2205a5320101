/*
 * Checks the grid file at a path and words its troubles as lines for standard error.
 * gridFileProblem goes through stat, then the file's type, then an open for reading, then its
 * size, and gives the first reason found; a file at least a grid long passes. gridFileExcess is
 * asked separately and only speaks for a regular file longer than a grid. The three line builders
 * wrap a reason with the file name and folder.
 */
#include "window/shell/grid_file_check.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "gridfile/grid_format.h"
#include "platform/files/readable_file.h"

namespace {

// Missing and looping paths get plain phrases; any other errno is worded by strerror.
std::string reasonOf(int error) {
    switch (error) {
    case ENOENT:
        return "it does not exist";
    case ELOOP:
        return "its symbolic links lead round in a loop";
    default:
        return std::strerror(error);
    }
}

// stat follows links, so only the file's final type shows here; anything not regular, a folder or
// a FIFO is called a device or socket.
std::optional<std::string> typeProblem(const struct stat& status) {
    if (S_ISREG(status.st_mode))
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(status.st_mode))
        return "it is a FIFO, not a regular file";
    return "it is a device or socket, not a regular file";
}

// Opened without waiting, so that a file that changed into a FIFO since it
// was looked at cannot hold the window.
std::optional<std::string> readProblem(const std::filesystem::path& path) {
    const auto file = orolune::files::openRegularFile(path);
    if (!file)
        return "it cannot be read: " + file.reason();
    return std::nullopt;
}

// A length of at least kFileBytes passes here; too long is gridFileExcess's to report. A short
// file counts whole rows by integer division: two rows' bytes plus one reports 2.
std::optional<std::string> sizeProblem(std::uintmax_t bytes) {
    if (bytes == 0)
        return "it is empty";
    if (bytes >= orolune::grid::kFileBytes)
        return std::nullopt;
    const auto wholeRows = bytes / orolune::grid::kRowBytes;
    return "it is cut short: it holds " + std::to_string(wholeRows) + " whole rows of " +
           std::to_string(orolune::grid::kRows);
}

}  // namespace

std::optional<std::string> gridFileProblem(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // errno is kept before lstat, which may change it.
        const int error = errno;
        struct stat link {};
        // A missing target behind a path that exists itself means a dangling link.
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0)
            return "it is a symbolic link to nothing";
        return reasonOf(error);
    }
    if (auto problem = typeProblem(status))
        return problem;
    if (auto problem = readProblem(path))
        return problem;
    return sizeProblem(static_cast<std::uintmax_t>(status.st_size));
}

std::string gridProblemLine(const std::string& fileName, const std::filesystem::path& folder,
                            const std::string& problem) {
    return "Orolune: the grid " + fileName + " in " + folder.string() +
           " cannot be used whole: " + problem + "; the map shows sea where it has no altitudes";
}

std::optional<std::string> gridFileExcess(const std::filesystem::path& path) {
    struct stat status {};
    // A failed stat or a file that is not regular is left to gridFileProblem; a file of exactly
    // kFileBytes has no excess.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const auto bytes = static_cast<std::uintmax_t>(status.st_size);
    if (bytes <= orolune::grid::kFileBytes)
        return std::nullopt;
    return "it holds " + std::to_string(bytes) + " bytes, where a grid of " +
           std::to_string(orolune::grid::kColumns) + " x " + std::to_string(orolune::grid::kRows) +
           " cells has " + std::to_string(orolune::grid::kFileBytes);
}

std::string gridExcessLine(const std::string& fileName, const std::filesystem::path& folder,
                           const std::string& excess) {
    return "Orolune: the grid " + fileName + " in " + folder.string() +
           " is larger than a grid: " + excess + "; the map shows its first " +
           std::to_string(orolune::grid::kFileBytes) + " bytes";
}

std::string gridHeaderLine(const std::string& headerName, const std::filesystem::path& folder,
                           const std::string& ignoredBecause) {
    return "Orolune: the grid's header " + headerName + " in " + folder.string() +
           " is ignored: " + ignoredBecause + "; the grid has no place on the earth";
}
