// How long a zoom takes from the keyboard beside the same zoom by the mouse,
// with the real engine on a generated grid: from the key press on the map to
// the end of DrawStaff, and from the mouse release to the end of DrawStaff.
// Both choose the centre cell of the whole grid; the key press also runs the
// drag's press and move, which the mouse did before its release.
//
// Prints the median of each and their ratio (goal: at most 1.2).
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/window/bench_terrain.h"
#include "bench/window/bench_window.h"
#include "window/shell/dll_control.h"
#include "window/shell/map_cells.h"
#include "window/toolkit/picture_box.h"
#include "window/window_assembly.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void sendMouse(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchTerrainFolder folder("key-bench");
    if (!folder.entered())
        return 1;

    OroluneWindow window;
    setUpBenchWindow(window);

    const MapCellEdges edges(window.xDotWidth, window.yDotWidth);
    const QPoint from(edges.column(1), edges.row(1));
    const QPoint to(edges.column(2), edges.row(2));

    std::vector<double> byKey, byMouse;
    for (int run = 0; run < kRuns; ++run) {
        window.resizeClick();
        QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        auto start = Clock::now();
        QApplication::sendEvent(window.Map, &five);
        byKey.push_back(millisecondsSince(start));

        window.resizeClick();
        sendMouse(window.Map, QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(window.Map, QEvent::MouseMove, to, Qt::LeftButton);
        start = Clock::now();
        sendMouse(window.Map, QEvent::MouseButtonRelease, to, Qt::NoButton);
        byMouse.push_back(millisecondsSince(start));
    }

    const double keyMs = median(byKey);
    const double mouseMs = median(byMouse);
    std::printf("zoom into the centre cell of the whole grid, median of %d:\n", kRuns);
    std::printf("  key press to end of DrawStaff:     %8.2f ms\n", keyMs);
    std::printf("  mouse release to end of DrawStaff: %8.2f ms\n", mouseMs);
    std::printf("  key / mouse:                       %8.3f (goal <= 1.2)\n", keyMs / mouseMs);

    DLLControl::CloseDataFile();
    return 0;
}
