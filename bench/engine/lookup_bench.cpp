// How much the engine's altitude lookup costs over a bare positioning and read
// of the same cells on a buffered stream: the whole-map paint pattern, one
// lookup per map pixel walking down pixel columns.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "engine/orolib.h"
#include "gridfile/grid_format.h"

namespace {

// The grid dimensions come from the grid format, so the offsets computed in bareLookups match the
// file that writeGrid produces.
constexpr int kColumns = orolune::grid::kColumns;
constexpr int kRows = orolune::grid::kRows;
constexpr int kPixelColumns = 346;  // map pixel columns 0..345
constexpr int kPixelRows = 442;     // map pixel rows 0..441
// An odd count, so median() returns a real middle run rather than the upper of two.
constexpr int kRepeats = 11;

struct Cell {
    int row;
    int column;
};

// Pixel column p shows grid column p*1360/345, pixel row q grid row q*1760/441;
// the last pixel of each reaches one past the grid.
std::vector<Cell> wholeMapPattern() {
    std::vector<Cell> cells;
    cells.reserve(kPixelColumns * kPixelRows);
    // Pixel columns are the outer loop, so consecutive lookups walk down one pixel column; that
    // order is the access pattern being timed. There are 346 × 442 = 152,932 lookups per paint.
    for (int p = 0; p < kPixelColumns; ++p) {
        for (int q = 0; q < kPixelRows; ++q) {
            // Integer division truncates, so neighbouring pixels can share a cell. The braces fill
            // row first, then column; q = 0 and p = 0 give cell (0, 0).
            cells.push_back({(q * kRows) / (kPixelRows - 1), (p * kColumns) / (kPixelColumns - 1)});
        }
    }
    return cells;
}

// Every cell gets (cell × 7) % 4000 through storeCell, so both readers decode the same bytes; cell
// 600, for example, stores 4200 % 4000 = 200.
void writeGrid(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes(orolune::grid::kFileBytes);
    for (std::size_t cell = 0; cell < orolune::grid::kCells; ++cell) {
        const auto value = static_cast<std::uint16_t>((cell * 7) % 4000);
        orolune::grid::storeCell(value, &bytes[cell * orolune::grid::kCellBytes]);
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Adds to checksum rather than resetting it, so the sum runs across all repeats; returns the
// elapsed milliseconds.
double engineLookups(const std::vector<Cell>& cells, double& checksum) {
    const auto start = std::chrono::steady_clock::now();
    for (const Cell& cell : cells) {
        checksum += PointGetAltitude(cell.row, cell.column);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Uses the one FILE* opened in main for every repeat, so its buffer carries over between seeks.
double bareLookups(std::FILE* file, const std::vector<Cell>& cells, double& checksum) {
    const auto start = std::chrono::steady_clock::now();
    for (const Cell& cell : cells) {
        // Row-major offset: kCellBytes × (kColumns × row + column). The one-past-the-grid cells
        // land at or past the end of the file.
        const long offset = static_cast<long>(orolune::grid::kCellBytes) *
                            (static_cast<long>(kColumns) * cell.row + cell.column);
        unsigned char bytes[orolune::grid::kCellBytes];
        if (std::fseek(file, offset, SEEK_SET) != 0 ||
            std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
            // A failed seek or short read counts as −1, the same as a no-data cell, so these cells
            // still add to the checksum compared with the engine's.
            checksum -= 1;
            continue;
        }
        const int value = orolune::grid::loadCell(bytes);
        checksum += value == orolune::grid::kNoDataCell ? -1 : value;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Takes its argument by value, so sorting leaves the caller's vector untouched.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    std::string dirPattern =
        (std::filesystem::temp_directory_path() / "orolib-bench-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs the string's writable buffer.
    if (mkdtemp(dirPattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = dirPattern;
    const std::filesystem::path gridPath = dir / orolune::grid::kGridFileName;
    writeGrid(gridPath);

    std::string name = gridPath.string();
    // A non-zero result is treated as failure; OpenDataFile takes a non-const char*, hence the
    // mutable copy.
    if (OpenDataFile(name.data()) != 0.0) {
        std::fprintf(stderr, "cannot open %s\n", name.c_str());
        return 1;
    }
    std::FILE* bare = std::fopen(name.c_str(), "rb");
    if (bare == nullptr) {
        std::perror("fopen");
        return 1;
    }

    const std::vector<Cell> cells = wholeMapPattern();
    double engineChecksum = 0;
    double bareChecksum = 0;
    std::vector<double> engineTimes;
    std::vector<double> bareTimes;
    std::vector<double> ratios;
    // Each repeat times the engine and then the bare reader back to back, so any change in machine
    // load falls on both.
    for (int i = 0; i < kRepeats; ++i) {
        const double engine = engineLookups(cells, engineChecksum);
        const double plain = bareLookups(bare, cells, bareChecksum);
        engineTimes.push_back(engine);
        bareTimes.push_back(plain);
        ratios.push_back(engine / plain);
    }
    // Both handles are closed before the folder is removed.
    std::fclose(bare);
    CloseDataFile();
    std::filesystem::remove_all(dir);

    std::printf("whole-map lookups: %zu per paint, %d paints each way\n", cells.size(), kRepeats);
    std::printf("engine PointGetAltitude : median %8.2f ms per paint (%.0f ns per lookup)\n",
                median(engineTimes), median(engineTimes) * 1e6 / static_cast<double>(cells.size()));
    std::printf("bare fseek+fread        : median %8.2f ms per paint (%.0f ns per lookup)\n",
                median(bareTimes), median(bareTimes) * 1e6 / static_cast<double>(cells.size()));
    std::printf(
        "ratio engine/bare       : median of per-paint ratios %.3f, ratio of medians %.3f (goal <= "
        "1.1)\n",
        median(ratios), median(engineTimes) / median(bareTimes));
    // Equal sums over all repeats mean both readers saw the same values for every cell.
    if (engineChecksum != bareChecksum) {
        std::printf("MISMATCH: engine checksum %.0f, bare checksum %.0f\n", engineChecksum,
                    bareChecksum);
        return 1;
    }
    std::printf("checksums agree: %.0f\n", engineChecksum);
    return 0;
}
