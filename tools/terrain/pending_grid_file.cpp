#include "tools/terrain/pending_grid_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "tools/terrain/conversion_error.h"
#include "tools/terrain/grid_shape.h"

namespace orolune::terrain {
namespace {

void throwIfFailed(const Outcome<void>& outcome) {
    if (!outcome) {
        throw ConversionError(outcome.reason());
    }
}

}  // namespace

PendingGridFile::PendingGridFile(std::filesystem::path finalPath) : file_(std::move(finalPath)) {
    throwIfFailed(file_.open());
}

void PendingGridFile::write(std::span<const std::uint16_t> cells) {
    // One row at a time keeps the byte buffer small whatever the host's byte order.
    std::array<std::byte, orolune::grid::kRowBytes> bytes;
    for (std::size_t start = 0; start < cells.size(); start += kGridColumns) {
        std::size_t count = std::min<std::size_t>(kGridColumns, cells.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            orolune::grid::storeCell(cells[start + i], reinterpret_cast<unsigned char*>(
                                                           &bytes[orolune::grid::kCellBytes * i]));
        }
        throwIfFailed(file_.write(std::span(bytes).first(orolune::grid::kCellBytes * count)));
    }
}

void PendingGridFile::prepare() {
    if (file_.bytesWritten() != kGridBytes) {
        file_.discard();
        throw ConversionError("refusing to write \"" + finalPath().string() +
                              "\": the grid is incomplete");
    }
    throwIfFailed(file_.prepare());
}

void PendingGridFile::commit() {
    prepare();
    throwIfFailed(file_.commit());
}

}  // namespace orolune::terrain
