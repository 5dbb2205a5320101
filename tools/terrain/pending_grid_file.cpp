#include "tools/terrain/pending_grid_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "tools/terrain/conversion_error.h"
#include "tools/terrain/grid_shape.h"

namespace orolune::terrain {
namespace {

void throwIfFailed(const std::optional<std::string>& reason) {
    if (reason) {
        throw ConversionError(*reason);
    }
}

}  // namespace

PendingGridFile::PendingGridFile(std::filesystem::path finalPath) : file_(std::move(finalPath)) {
    throwIfFailed(file_.open());
}

void PendingGridFile::write(std::span<const std::uint16_t> cells) {
    // One row at a time keeps the byte buffer small whatever the host's byte order.
    std::array<std::byte, kGridColumns * 2> bytes;
    for (std::size_t start = 0; start < cells.size(); start += kGridColumns) {
        std::size_t count = std::min<std::size_t>(kGridColumns, cells.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            bytes[2 * i] = static_cast<std::byte>(cells[start + i] & 0xFF);
            bytes[2 * i + 1] = static_cast<std::byte>(cells[start + i] >> 8);
        }
        throwIfFailed(file_.write(std::span(bytes).first(2 * count)));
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
