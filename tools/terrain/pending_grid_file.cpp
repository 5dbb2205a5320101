/*
 * Encodes cells row by row into the temporary grid file and folds exactly the written bytes into
 * the fingerprint. It only lets the file take its name when its size is a whole grid. The expected
 * calls are open, then one or more writes, then prepare and commit, or commit alone.
 */
#include "tools/terrain/pending_grid_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "gridfile/grid_format.h"

namespace orolune::terrain {
PendingGridFile::PendingGridFile(std::filesystem::path finalPath) : file_(std::move(finalPath)) {}

Outcome<> PendingGridFile::open() { return file_.open(); }

Outcome<> PendingGridFile::write(std::span<const std::uint16_t> cells) {
    // One row at a time keeps the byte buffer small whatever the host's byte order.
    std::array<std::byte, grid::kRowBytes> bytes;
    // A call may pass any number of cells. The last piece is short when the count is not a
    // multiple of the row width, so one write never has to hold a whole grid.
    for (std::size_t start = 0; start < cells.size(); start += grid::kColumns) {
        std::size_t count = std::min<std::size_t>(grid::kColumns, cells.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            grid::storeCell(cells[start + i],
                            reinterpret_cast<unsigned char*>(&bytes[grid::kCellBytes * i]));
        }
        const auto piece = std::span(bytes).first(grid::kCellBytes * count);
        if (auto written = file_.write(piece); !written) {
            return written;
        }
        // The fingerprint is extended only after the bytes were written, so it always matches the
        // file's contents.
        fingerprint_ = grid::extendFingerprint(
            fingerprint_, {reinterpret_cast<const unsigned char*>(piece.data()), piece.size()});
    }
    return done();
}

Outcome<> PendingGridFile::prepare() {
    // A grid too short or too long by even one byte is discarded rather than kept.
    if (file_.bytesWritten() != grid::kFileBytes) {
        file_.discard();
        return refuse("refusing to write \"" + finalPath().string() + "\": the grid is incomplete");
    }
    return file_.prepare();
}

Outcome<> PendingGridFile::commit() {
    // Commit always runs prepare first, so a grid that was never prepared is still checked for
    // size.
    if (auto prepared = prepare(); !prepared) {
        return prepared;
    }
    return file_.commit();
}

}  // namespace orolune::terrain
