/*
 * Starts the window up, opens the grid named by kGridFileName in the current folder, then draws
 * the map.
 */
#include "bench/window/bench_window.h"

#include "gridfile/grid_format.h"
#include "window/shell/dll_control.h"
#include "window/window_assembly.h"

void setUpBenchWindow(Conrtol& window) {
    window.setUpStartUpState();
    DLLControl::OpenDataFile(orolune::grid::kGridFileName);
    window.DrawMap();
}
