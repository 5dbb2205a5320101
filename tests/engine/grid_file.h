// Writes elevation grid files for tests: rows of 1360 little-endian 16-bit cells.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

inline constexpr int kTestGridColumns = 1360;

// A value that names its cell, never 0xFFFF, so a lookup that lands on the
// wrong cell shows it.
inline std::uint16_t cellValue(int row, int column) {
    return static_cast<std::uint16_t>((row * kTestGridColumns + column) % 60000 + 1);
}

class GridBytes {
public:
    explicit GridBytes(int rows) : bytes_(static_cast<std::size_t>(rows) * kTestGridColumns * 2) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kTestGridColumns; ++c) {
                const std::uint16_t v = cellValue(r, c);
                setBytes(r, c, static_cast<std::uint8_t>(v & 0xFF),
                         static_cast<std::uint8_t>(v >> 8));
            }
        }
    }

    void setBytes(int row, int column, std::uint8_t first, std::uint8_t second) {
        const std::size_t offset = (static_cast<std::size_t>(row) * kTestGridColumns + column) * 2;
        bytes_[offset] = first;
        bytes_[offset + 1] = second;
    }

    // Drops the last count bytes, as a file cut short would.
    void truncateBy(std::size_t count) { bytes_.resize(bytes_.size() - count); }

    void writeTo(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes_.data()),
                  static_cast<std::streamsize>(bytes_.size()));
    }

private:
    std::vector<std::uint8_t> bytes_;
};
