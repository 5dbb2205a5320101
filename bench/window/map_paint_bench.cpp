// How much painting the map adds to the engine lookups it is made of, and how
// long a whole selection takes, with the real engine on a generated grid.
//
// Prints:
//   - the median time of the bare lookups of the whole-grid map (the engine's
//     PointGetAltitude called directly, same cells, same order),
//   - the median time of DrawMap on the whole grid, and their ratio
//     (goal: at most 1.3),
//   - the median time from a release on the map to the end of DrawStaff
//     (goal: below 100 ms), and how much of it one paint of the selected
//     view takes.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <time.h>
#include <vector>

#include "bench/window/bench_terrain.h"
#include "bench/window/bench_window.h"
#include "common/engine_exports.h"
#include "melody/rounding.h"
#include "window/shell/dll_control.h"
#include "window/toolkit/picture_box.h"
#include "window/window_assembly.h"

namespace {

using Clock = std::chrono::steady_clock;
using Lookup = double (*)(double, double);

constexpr int kRuns = 9;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of this thread: less disturbed by other work on the machine
// than the wall clock.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchTerrainFolder folder("map-bench");
    if (!folder.entered())
        return 1;

    OroluneWindow window;
    setUpBenchWindow(window);

    // The engine's own entry, for the bare lookups.
    void* engine = dlopen("libOrolib.so", RTLD_NOW | RTLD_NOLOAD);
    auto* lookup =
        engine ? reinterpret_cast<Lookup>(dlsym(engine, orolune::engineSymbol("PointGetAltitude")))
               : nullptr;
    if (!lookup) {
        std::fprintf(stderr, "the engine is not loaded: %s\n", dlerror());
        return 1;
    }

    // The cells DrawMap asks for, in its order: column by column, top down.
    std::vector<std::pair<double, double>> cells;
    for (double px = 0; px <= window.xDotWidth; ++px) {
        for (double py = 0; py <= window.yDotWidth; ++py) {
            cells.emplace_back(window.ViewRow(py), window.ViewColumn(px));
        }
    }

    std::vector<double> bare, paint, bareCpu, paintCpu, selection, selectedPaint;
    double checksum = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        double cpuStart = threadMilliseconds();
        for (const auto& [row, column] : cells)
            checksum += lookup(row, column);
        bareCpu.push_back(threadMilliseconds() - cpuStart);
        bare.push_back(millisecondsSince(start));

        start = Clock::now();
        cpuStart = threadMilliseconds();
        window.DrawMap();
        paintCpu.push_back(threadMilliseconds() - cpuStart);
        paint.push_back(millisecondsSince(start));
    }

    for (int run = 0; run < kRuns; ++run) {
        window.resizeClick();
        window.mapPress(1, 0, 1035, 750);
        const auto start = Clock::now();
        window.mapRelease(1, 0, 2070, 1500);
        selection.push_back(millisecondsSince(start));
        const auto paintStart = Clock::now();
        window.DrawMap();
        selectedPaint.push_back(millisecondsSince(paintStart));
    }

    const double bareMs = median(bare);
    const double paintMs = median(paint);
    std::printf("map lookups: %zu per paint (checksum %.0f)\n", cells.size(), checksum);
    std::printf("bare lookups, median of %d:   %8.2f ms\n", kRuns, bareMs);
    std::printf("DrawMap, median of %d:        %8.2f ms\n", kRuns, paintMs);
    std::printf("DrawMap / bare lookups:        %8.3f (goal <= 1.3)\n", paintMs / bareMs);
    std::printf("same in processor time:        %8.2f ms / %.2f ms = %.3f\n", median(paintCpu),
                median(bareCpu), median(paintCpu) / median(bareCpu));
    std::printf("release to end of DrawStaff:   %8.2f ms median of %d (goal < 100 ms)\n",
                median(selection), kRuns);
    std::printf("  of which painting the map:   %8.2f ms median\n", median(selectedPaint));

    DLLControl::CloseDataFile();
    return 0;
}
