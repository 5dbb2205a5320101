// The elevation grid file that the converter writes, the engine reads and
// the window shows: 1360 columns by 1760 rows of unsigned 16-bit
// little-endian altitudes in metres, row 0 at the north edge, column 0 at the
// west edge, row after row with nothing else in the file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orolune::grid {

// The grid's name in the folder the program starts in.
inline constexpr const char* kGridFileName = "out.dat";

inline constexpr int kColumns = 1360;
inline constexpr int kRows = 1760;
inline constexpr std::size_t kCellBytes = 2;
inline constexpr std::size_t kRowBytes = kColumns * kCellBytes;
inline constexpr std::size_t kCells = std::size_t{kColumns} * kRows;
inline constexpr std::size_t kFileBytes = kCells * kCellBytes;

// The cell value that marks "no data": sea on the map.
inline constexpr std::uint16_t kNoDataCell = 0xFFFF;
// The highest altitude a cell can carry, one below the no-data mark.
inline constexpr std::uint16_t kHighestAltitude = 0xFFFE;

// A cell's two bytes as stored, low byte first.
constexpr std::uint16_t loadCell(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

constexpr void storeCell(std::uint16_t value, unsigned char* bytes) {
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

}  // namespace orolune::grid
