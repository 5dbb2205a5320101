// Prints what reading the header beside a grid costs: a header that records
// no grid (only the header is read) against one that records its grid's size
// and CRC-32 (the whole grid is read and summed), with the grid in the page
// cache as it is when a program starts beside it, and the bare CRC-32 of the
// grid's bytes in memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The median time of `runs` calls, in milliseconds.
double medianMilliseconds(int runs, const std::function<void()>& call) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        call();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "orolune-header-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    const fs::path grid = folder / "out.dat";
    std::vector<unsigned char> bytes(orolune::grid::kFileBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    }
    std::ofstream(grid, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    const orolune::grid::GeoBox box{129.5, 30.8, 142.55, 44.2};
    const auto fingerprint = orolune::grid::fingerprintOf(bytes);
    constexpr int kRuns = 51;
    bool allTaken = true;

    std::ofstream(folder / "out.hdr") << orolune::grid::headerText(box);
    const double plain = medianMilliseconds(
        kRuns, [&] { allTaken = orolune::grid::readGridHeader(grid).has_value() && allTaken; });
    std::ofstream(folder / "out.hdr") << orolune::grid::headerText(box, fingerprint);
    const double checked = medianMilliseconds(
        kRuns, [&] { allTaken = orolune::grid::readGridHeader(grid).has_value() && allTaken; });
    std::uint32_t sink = 0;
    const double crcOnly =
        medianMilliseconds(kRuns, [&] { sink ^= orolune::grid::fingerprintOf(bytes).crc32; });
    fs::remove_all(folder);

    std::printf("grid header check, median of %d, grid of %zu bytes in the page cache\n", kRuns,
                bytes.size());
    std::printf("  header naming no grid:           %8.3f ms\n", plain);
    std::printf("  header naming its grid (CRC-32): %8.3f ms\n", checked);
    std::printf("  CRC-32 of the grid in memory:    %8.3f ms (%.0f MB/s)\n", crcOnly,
                bytes.size() / 1e6 / (crcOnly / 1e3));
    std::printf("  (check %u)\n", static_cast<unsigned>(sink));
    return allTaken ? 0 : 1;
}
