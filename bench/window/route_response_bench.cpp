// How long a route drawn with Shift takes from the mouse release to the staff
// drawn, beside a diagonal selection's release to its staff, with the real
// engine on a generated grid that has a header. Both drags go over the same
// part of the whole grid's map; the drawn route passes through 40 pointer
// positions on its way.
//
// Prints the median of each and their ratio (goal: at most 1).
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/window/bench_terrain.h"
#include "bench/window/bench_window.h"
#include "window/shell/dll_control.h"
#include "window/toolkit/picture_box.h"
#include "window/window_assembly.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;
constexpr int kPointerPositions = 40;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void sendMouse(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(box, &event);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchTerrainFolder folder("route-bench", orolune::grid::GeoBox{137.5, 34.46, 139.87, 36.95});
    if (!folder.entered())
        return 1;

    OroluneWindow window;
    setUpBenchWindow(window);

    const QPoint from(40, 50), to(280, 380);
    std::vector<double> drawn, diagonal;
    for (int run = 0; run < kRuns; ++run) {
        window.resizeClick();
        sendMouse(window.Map, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::ShiftModifier);
        for (int i = 1; i < kPointerPositions; ++i) {
            // A bent path: along the diagonal with a swing to one side.
            const int x = from.x() + (to.x() - from.x()) * i / kPointerPositions + (i % 10) * 3;
            const int y = from.y() + (to.y() - from.y()) * i / kPointerPositions;
            sendMouse(window.Map, QEvent::MouseMove, QPoint(x, y), Qt::LeftButton,
                      Qt::ShiftModifier);
        }
        auto start = Clock::now();
        sendMouse(window.Map, QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::ShiftModifier);
        drawn.push_back(millisecondsSince(start));

        window.resizeClick();
        sendMouse(window.Map, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
        sendMouse(window.Map, QEvent::MouseMove, to, Qt::LeftButton, Qt::NoModifier);
        start = Clock::now();
        sendMouse(window.Map, QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::NoModifier);
        diagonal.push_back(millisecondsSince(start));
    }

    const double drawnMs = median(drawn);
    const double diagonalMs = median(diagonal);
    std::printf("release to the end of DrawStaff, median of %d:\n", kRuns);
    std::printf("  route drawn with Shift (%d positions): %8.2f ms\n", kPointerPositions, drawnMs);
    std::printf("  diagonal selection:                    %8.2f ms\n", diagonalMs);
    std::printf("  drawn / diagonal:                      %8.3f (goal <= 1)\n",
                drawnMs / diagonalMs);

    DLLControl::CloseDataFile();
    return 0;
}
