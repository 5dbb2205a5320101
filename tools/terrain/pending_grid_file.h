#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "common/outcome.h"
#include "gridfile/grid_fingerprint.h"
#include "platform/files/pending_file.h"

namespace orolune::terrain {

// The grid file, written as a files::PendingFile: it does not exist under its
// name until it is complete, and only a regular file (or nothing) is ever
// replaced. Adds the grid's encoding, its fingerprint, and the check that it
// is whole. Each step is refused with a one-line reason that names the file;
// after a refusal the file only discards.
class PendingGridFile {
public:
    explicit PendingGridFile(std::filesystem::path finalPath);

    // Checks the output and makes the temporary file, so that a bad output
    // path is refused before any long work.
    Outcome<> open();

    // Appends cells as unsigned 16-bit little-endian values.
    Outcome<> write(std::span<const std::uint16_t> cells);

    // Flushes a whole grid and gives it a hidden name beside the output, so
    // that commit is a bare rename.
    Outcome<> prepare();

    // Gives the file its final name once it holds a whole grid; when refused,
    // nothing is left behind.
    Outcome<> commit();

    // The size and CRC-32 of the cells written so far, for the header.
    const grid::GridFingerprint& fingerprint() const { return fingerprint_; }

    const std::filesystem::path& finalPath() const { return file_.target(); }
    // The file that is really replaced: a link at the output is followed.
    const std::filesystem::path& resolvedPath() const { return file_.resolvedTarget(); }

private:
    files::PendingFile file_;
    grid::GridFingerprint fingerprint_;
};

}  // namespace orolune::terrain
