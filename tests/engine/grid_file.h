// Writes elevation grid files for tests: whole rows of the grid's cells, or
// any bytes at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gridfile/grid_format.h"

inline constexpr int kTestGridColumns = orolune::grid::kColumns;

// A value that names its cell, never 0xFFFF, so a lookup that lands on the
// wrong cell shows it.
inline std::uint16_t cellValue(int row, int column) {
    return static_cast<std::uint16_t>((row * kTestGridColumns + column) % 60000 + 1);
}

class GridBytes {
public:
    explicit GridBytes(int rows)
        : bytes_(static_cast<std::size_t>(rows) * orolune::grid::kRowBytes) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kTestGridColumns; ++c) {
                orolune::grid::storeCell(cellValue(r, c), &bytes_[offsetOf(r, c)]);
            }
        }
    }

    // The cell's two bytes exactly as given, first byte first.
    void setBytes(int row, int column, std::uint8_t first, std::uint8_t second) {
        bytes_[offsetOf(row, column)] = first;
        bytes_[offsetOf(row, column) + 1] = second;
    }

    // Drops the last count bytes, as a file cut short would.
    void truncateBy(std::size_t count) { bytes_.resize(bytes_.size() - count); }

    void writeTo(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes_.data()),
                  static_cast<std::streamsize>(bytes_.size()));
    }

private:
    static std::size_t offsetOf(int row, int column) {
        return (static_cast<std::size_t>(row) * kTestGridColumns + column) *
               orolune::grid::kCellBytes;
    }

    std::vector<std::uint8_t> bytes_;
};
