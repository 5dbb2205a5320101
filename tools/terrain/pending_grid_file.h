#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/files/pending_file.h"

namespace orolune::terrain {

// The grid file, written as a files::PendingFile: it does not exist under its
// name until it is complete, and only a regular file (or nothing) is ever
// replaced. Adds the grid's encoding and the check that it is whole.
class PendingGridFile {
public:
    // Checks the output and makes the temporary file at once, so that a bad
    // output path is refused before any long work. Throws ConversionError.
    explicit PendingGridFile(std::filesystem::path finalPath);

    // Appends cells as unsigned 16-bit little-endian values. Throws ConversionError.
    void write(std::span<const std::uint16_t> cells);

    // Flushes a whole grid and gives it a hidden name beside the output, so
    // that commit is a bare rename. Throws ConversionError.
    void prepare();

    // Gives the file its final name once it holds a whole grid. Throws
    // ConversionError, in which case nothing is left behind.
    void commit();

    const std::filesystem::path& finalPath() const { return file_.target(); }
    // The file that is really replaced: a link at the output is followed.
    const std::filesystem::path& resolvedPath() const { return file_.resolvedTarget(); }

private:
    files::PendingFile file_;
};

}  // namespace orolune::terrain
